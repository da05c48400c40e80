#pragma once

#include "engine/services/HapticsDevice.h"

#include <memory>

namespace Engine {

/// Haptics through SDL rumble: the first game controller that can rumble, otherwise the first haptic
/// device that can (a phone's vibrator is one). Each kind is one short rumble of its own strength
/// and length. Without such hardware it stays unsupported and silent.
class SdlRumbleHaptics final : public HapticsDevice {
public:
    SdlRumbleHaptics();
    /// Closes the device and releases the SDL subsystems Prepare started.
    ~SdlRumbleHaptics() override;
    SdlRumbleHaptics(const SdlRumbleHaptics&) = delete;
    SdlRumbleHaptics& operator=(const SdlRumbleHaptics&) = delete;

    /// Starts the SDL controller and haptic subsystems itself and opens the first rumble device.
    void Prepare() override;
    bool IsSupported() const override;
    void Play(HapticKind kind) override;

private:
    struct Device;
    std::unique_ptr<Device> device_;
    bool prepared_ = false;
};

}  // namespace Engine
