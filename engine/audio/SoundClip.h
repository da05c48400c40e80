#pragma once

#include <cstdint>
#include <vector>

namespace Engine {

/// A mono sound in memory: 16-bit samples at `sampleRate` Hz. A voice resamples it to the output rate,
/// so clips of any rate mix together.
struct SoundClip {
    std::vector<int16_t> samples;
    int sampleRate = 48000;

    float Seconds() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.0f; }
};

}  // namespace Engine
