#pragma once

#include <cstdint>

namespace Engine {

/// A sound registered with `Audio`. A default-constructed id names no sound; playing it does nothing.
struct SoundId {
    /// 0 is never handed out.
    uint32_t value = 0;

    bool IsNull() const { return value == 0; }

    friend bool operator==(const SoundId&, const SoundId&) = default;
};

}  // namespace Engine
