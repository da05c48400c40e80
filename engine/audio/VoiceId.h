#pragma once

#include <cstdint>

namespace Engine {

/// A playing voice: a slot index plus the generation the slot had when the voice started, so an id kept
/// after its voice ended (a one-shot that ran out, a stolen slot) is stale and calls on it do nothing.
/// A default-constructed id never names a voice.
struct VoiceId {
    uint32_t index = 0;
    /// 0 is never handed out.
    uint32_t generation = 0;

    bool IsNull() const { return generation == 0; }

    friend bool operator==(const VoiceId&, const VoiceId&) = default;
};

}  // namespace Engine
