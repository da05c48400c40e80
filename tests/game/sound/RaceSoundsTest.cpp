/*
 * Measures a recorded race to check that each sound is heard when the game state says it should
 * be. A test records the race with chosen sound and music switches, finds the frames where a
 * counter or flag changed, and compares the level of the expected tone just before and just after
 * each one. The engine, the music and silence are judged over longer stretches instead. Ratios
 * above 10 count as heard and ratios below 3 as not heard.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/core/Constants.h"
#include "support/AudioSignal.h"
#include "tests/game/sound/RaceRecording.h"

namespace {

using AudioTest::Rms;
using AudioTest::ToneLevel;
using SoundTest::FrameState;
using SoundTest::RaceRecording;

// A multiplayer race: a countdown, a chain of coins at about 7 s and checkpoints from 10 s on.
constexpr int RACE = 12;
constexpr float BEEP_HZ = 880.0f;
// Twice the beep's frequency, one octave up, so the start signal can be told from the beeps.
constexpr float GO_HZ = 1760.0f;
constexpr float COIN_HZ = 987.77f;
constexpr float CHECKPOINT_HZ = 783.99f;
/// Where the fall's falling whistle is in its first 50 ms.
constexpr float FALL_HZ = 1350.0f;
constexpr float RESPAWN_HZ = 659.25f;
/// A sound must be heard within this long of its frame.
constexpr float LATENCY = 0.05f;

// How much louder the tone `hz` is just after `moment` than just before it.
float Onset(const RaceRecording& recording, float moment, float hz) {
    // For a moment at 3.0 s this listens from 2.88 to 2.98 s and then from 3.00 to 3.05 s. The gap
    // of 0.02 s keeps the start of the sound out of the first measurement. The moment must be at
    // least 0.12 s into the recording, or the window would begin before zero.
    const float before = ToneLevel(recording.Window(moment - 0.12f, moment - 0.02f), hz);
    const float after = ToneLevel(recording.Window(moment, moment + LATENCY), hz);
    // The floor avoids a division by zero when there was silence before.
    return after / std::max(before, 1e-4f);
}

// Returns -1 when the change never happens, which callers must rule out before using it as a time.
// As it takes a plain function pointer, only lambdas without captures fit.
float FirstMoment(const RaceRecording& recording, bool (*changed)(const FrameState&, const FrameState&)) {
    const std::vector<float> moments = recording.Moments(changed);
    return moments.empty() ? -1.0f : moments.front();
}

class RaceSoundsTest : public ::testing::Test {
protected:
    void Record(bool sound, bool music) {
        if (!recording.Record(RACE, sound, music)) {
            GTEST_SKIP() << "no disk audio driver";
        }
        ASSERT_FALSE(recording.Samples().empty());
    }
    RaceRecording recording;
};

TEST_F(RaceSoundsTest, TheEngineIdlesThroughTheCountdownWhoseBeepsComeAtTheirMoments) {
    Record(true, false);
    EXPECT_GT(Rms(recording.Window(0.1f, 0.5f)), 0.02f) << "the engine idles from the start";

    const std::vector<float> steps = recording.Moments(
        [](const FrameState& a, const FrameState& b) { return b.countdown != a.countdown; });
    std::vector<float> beeps;
    float go = -1;
    // The first change is skipped and the following ones stand for 3, 2, 1 and 0: changes 1 to 3
    // are the beeps and change 4 is the start. Later changes give a negative count and are
    // ignored.
    for (size_t i = 1; i < steps.size(); ++i) {
        const int count = 4 - static_cast<int>(i);
        if (count >= 1) {
            beeps.push_back(steps[i]);
        } else if (count == 0) {
            go = steps[i];
        }
    }
    ASSERT_EQ(beeps.size(), 3u);
    for (const float beep : beeps) {
        EXPECT_GT(Onset(recording, beep, BEEP_HZ), 10.0f) << "beep at " << beep << " s";
    }
    ASSERT_GT(go, 0.0f);
    EXPECT_GT(Onset(recording, go, GO_HZ), 10.0f) << "go at " << go << " s";
}

TEST_F(RaceSoundsTest, CoinsClimbAsTheChainGrowsAndCheckpointsAreHeardAtTheirMoments) {
    Record(true, false);
    // A pickup is recognised by its time, so it is noticed even if the chain count stays the same.
    const std::vector<float> coins =
        recording.Moments([](const FrameState& a, const FrameState& b) { return b.coinTime != a.coinTime; });
    ASSERT_GE(coins.size(), 3u);
    for (size_t i = 0; i < coins.size(); ++i) {
        const int chain = recording.Frames()[static_cast<size_t>(coins[i] / RaceRecording::FRAME)].coins;
        // Each further coin in the chain sounds a semitone higher: coin 1 at 987.77 Hz, coin 13 an
        // octave above it at 1975.54 Hz.
        const float hz = COIN_HZ * std::exp2(static_cast<float>(chain - 1) / 12.0f);
        EXPECT_GT(Onset(recording, coins[i], hz), 10.0f) << "coin " << chain << " at " << coins[i] << " s";
    }
    // Only an increase counts, so a checkpoint number that falls back is not taken for a new
    // checkpoint.
    const std::vector<float> checkpoints = recording.Moments(
        [](const FrameState& a, const FrameState& b) { return b.checkpoint > a.checkpoint; });
    ASSERT_FALSE(checkpoints.empty());
    for (const float checkpoint : checkpoints) {
        EXPECT_GT(Onset(recording, checkpoint, CHECKPOINT_HZ), 10.0f)
            << "checkpoint at " << checkpoint << " s";
    }
}

TEST_F(RaceSoundsTest, TheEngineIsLouderAndHigherAtSpeed) {
    Record(true, false);
    // Idle before the first beep; at speed a second before the first coin, clear of other sounds.
    const std::vector<float> idle = recording.Window(0.1f, 0.5f);
    const float fastFrom =
        FirstMoment(recording,
                    [](const FrameState& a, const FrameState& b) { return b.coinTime != a.coinTime; }) -
        1.0f;
    // If no coin was collected, fastFrom is -2 and the test stops here, before it is used as a
    // frame index.
    ASSERT_GT(fastFrom, 3.0f);
    ASSERT_GT(recording.Frames()[static_cast<size_t>(fastFrom / RaceRecording::FRAME)].speedShare, 0.9f);
    const std::vector<float> fast = recording.Window(fastFrom, fastFrom + 0.4f);
    EXPECT_GT(Rms(fast), 1.2f * Rms(idle));
    // The strongest tone between 30 and 260 Hz is taken as the engine's pitch, and it must rise by
    // more than half.
    EXPECT_GT(AudioTest::StrongestFrequency(fast, 30.0f, 260.0f, 2.0f),
              1.5f * AudioTest::StrongestFrequency(idle, 30.0f, 260.0f, 2.0f));
}

TEST_F(RaceSoundsTest, AFallAndTheRespawnAreHeardAtTheirMomentsAndOnlyThen) {
    // Set before the race starts, because the single respawn expected below depends on it.
    Core::Constants::AUTO_RESPAWN = true;
    if (!recording.Record(RACE, true, false, true)) {
        GTEST_SKIP() << "no disk audio driver";
    }
    const std::vector<float> falls =
        recording.Moments([](const FrameState& a, const FrameState& b) { return b.lost && !a.lost; });
    // The flag is up for one frame per respawn, so the earlier frame need not be compared.
    const std::vector<float> respawns =
        recording.Moments([](const FrameState&, const FrameState& b) { return b.respawned; });
    ASSERT_FALSE(falls.empty());
    ASSERT_EQ(respawns.size(), 1u);
    EXPECT_GT(Onset(recording, falls.front(), FALL_HZ), 10.0f) << "fall at " << falls.front() << " s";
    EXPECT_GT(Onset(recording, respawns.front(), RESPAWN_HZ), 10.0f)
        << "respawn at " << respawns.front() << " s";
    // A car that rolls off after its finish has ended the race: no second fall.
    for (size_t i = 1; i < falls.size(); ++i) {
        EXPECT_LT(Onset(recording, falls[i], FALL_HZ), 3.0f) << "fall at " << falls[i] << " s";
    }
}

TEST_F(RaceSoundsTest, EverythingOnNeverSitsAtFullScale) {
    Record(true, true);
    // Two samples in a row near full scale are tolerated; a longer run would mean that the peaks
    // are cut flat.
    EXPECT_LE(AudioTest::LongestRunAtOrAbove(recording.Samples(), 0.999f), 2);
    // Guards against passing on a recording that is merely silent.
    EXPECT_GT(Rms(recording.Window(0.0f, 1.0f)), 0.02f);
}

TEST_F(RaceSoundsTest, SoundAndMusicOffIsSilence) {
    Record(false, false);
    const auto& samples = recording.Samples();
    // An empty recording would pass all_of as well, which is why Record first checks that there
    // are samples.
    EXPECT_TRUE(std::all_of(samples.begin(), samples.end(), [](int16_t s) { return s == 0; }));
}

TEST_F(RaceSoundsTest, WithSoundOffTheMusicStillPlays) {
    Record(false, true);
    EXPECT_GT(Rms(recording.Window(1.0f, 3.0f)), 0.02f);
    // The countdown's beeps are sound, not music: nothing rises at the first beep.
    const std::vector<float> steps = recording.Moments(
        [](const FrameState& a, const FrameState& b) { return b.countdown != a.countdown; });
    // As in the countdown test, change 0 is not a beep, so the first beep is steps[1] and two
    // changes are needed.
    ASSERT_GE(steps.size(), 2u);
    EXPECT_LT(Onset(recording, steps[1], BEEP_HZ), 3.0f);
}

}  // namespace
