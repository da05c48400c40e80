#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/game/FakePlatform.h"

namespace SoundTest {

/// What the race showed at the end of one frame.
struct FrameState {
    /// The player's speed over its top speed.
    float speedShare = 0;
    int checkpoint = 0;
    int countdown = 0;
    int coins = 0;
    float coinTime = 0;
    /// The race's screen is up (from the countdown on).
    bool inRace = false;
    bool lost = false;
    /// The car reappeared after a fall in this frame.
    bool respawned = false;
};

/// One autopilot race played with the game's Audio recording through SDL's disk driver, one frame of
/// 1/60 s at a time, with the race's state at every frame: frame i's sounds start at i / 60 s.
class RaceRecording {
public:
    static constexpr float FRAME = 1.0f / 60.0f;

    /// Plays `race` with the saved sound and music switches; false when no disk device opened. With
    /// `pushOff` the car is thrown off the road once it has passed the first checkpoint.
    bool Record(int race, bool sound, bool music, bool pushOff = false);
    const std::vector<FrameState>& Frames() const { return frames_; }
    const std::vector<int16_t>& Samples() const { return samples_; }
    /// The left channel from `from` to `to` seconds.
    std::vector<float> Window(float from, float to) const;
    /// The times (s) of the frames at which `changed(before, after)` holds.
    std::vector<float> Moments(
        const std::function<bool(const FrameState&, const FrameState&)>& changed) const;

private:
    TestSupport::FakePlatform platform_;
    std::vector<FrameState> frames_;
    std::vector<int16_t> samples_;
    int rate_ = 0;
};

}  // namespace SoundTest
