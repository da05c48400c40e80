#pragma once

#include "engine/services/HapticsDevice.h"

namespace Engine {

/// Haptics through the browser's vibration API (navigator.vibrate), which phones' browsers mostly have
/// and desktop browsers and iOS lack; without it the device stays unsupported and silent. A vibration
/// has a length but no strength, so stronger kinds buzz longer.
class VibrationHaptics final : public HapticsDevice {
public:
    void Prepare() override;
    bool IsSupported() const override { return supported_; }
    void Play(HapticKind kind) override;

private:
    bool prepared_ = false;
    bool supported_ = false;
};

}  // namespace Engine
