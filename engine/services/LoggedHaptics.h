#pragma once

#include "engine/services/HapticsDevice.h"

#include <functional>
#include <memory>
#include <string_view>

namespace Engine {

/// Passes every call on to another device and writes one line `haptic <kind-name>` per played
/// pattern, so runs without hardware can show what would have been felt.
class LoggedHaptics final : public HapticsDevice {
public:
    using Sink = std::function<void(std::string_view line)>;

    /// `inner` is owned and may be null (log only). With `forceSupported`, IsSupported is true even
    /// when the inner device has no hardware, so the game plays (and logs) every pattern.
    LoggedHaptics(std::unique_ptr<HapticsDevice> inner, Sink sink, bool forceSupported);

    void Prepare() override;
    bool IsSupported() const override;
    void Play(HapticKind kind) override;

private:
    std::unique_ptr<HapticsDevice> inner_;
    Sink sink_;
    bool forceSupported_;
};

}  // namespace Engine
