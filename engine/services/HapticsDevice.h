#pragma once

#include "engine/services/HapticKind.h"

namespace Engine {

/// Something that can play short haptic patterns. Playing on a device without support does nothing.
class HapticsDevice {
public:
    virtual ~HapticsDevice() = default;

    /// One-time preparation (finding and opening the hardware); later calls do nothing.
    virtual void Prepare() = 0;
    /// True once preparation found hardware that can play patterns.
    virtual bool IsSupported() const = 0;
    /// Starts `kind` at once and returns without waiting for it to end.
    virtual void Play(HapticKind kind) = 0;
};

}  // namespace Engine
