#pragma once

#include "engine/audio/AudioGroup.h"

namespace Engine {

/// How a voice starts. Gain and pitch can be changed while it plays.
struct VoiceParams {
    /// Linear amplitude, 0..4; 1 plays the clip as it is.
    float gain = 1.0f;
    /// Playback rate, 0.1..8: 2 is an octave up and twice as fast.
    float pitch = 1.0f;
    /// -1 left .. 1 right.
    float pan = 0.0f;
    /// Loops until stopped; otherwise ends after the clip's last sample.
    bool loop = false;
    AudioGroup group = AudioGroup::Sound;
    /// While this voice plays, music is lowered (stingers).
    bool ducksMusic = false;
    /// Seconds to rise from silence; 0 starts at full gain.
    float fadeIn = 0.0f;
};

}  // namespace Engine
