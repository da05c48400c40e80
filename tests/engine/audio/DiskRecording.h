#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/audio/Audio.h"
#include "support/TempDir.h"

namespace AudioTest {

/// Plays frames of 1/60 s through a paced `Audio` on SDL's disk driver and reads back what it wrote:
/// interleaved stereo 16-bit at the device's rate.
class DiskRecording {
public:
    using Frame = std::function<void(Engine::Audio& audio, int frame)>;
    /// Called once with the fresh `Audio` (to add sounds) before the first frame.
    using Setup = std::function<void(Engine::Audio& audio)>;

    /// Plays `frames` frames, calling `frame` at the start of each; false when no disk device opened.
    bool Record(int frames, const Setup& setup, const Frame& frame);
    const std::vector<int16_t>& Samples() const { return samples_; }
    int Rate() const { return rate_; }
    /// The left channel between two times, in seconds.
    std::vector<float> Window(float from, float to) const;

private:
    TestSupport::TempDir dir_;
    std::vector<int16_t> samples_;
    int rate_ = 0;
};

}  // namespace AudioTest
