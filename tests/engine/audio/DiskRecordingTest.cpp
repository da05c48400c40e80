// What the game plays, as SDL's disk driver writes it: the whole path from a call to the device.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DiskRecording.h"
#include "engine/core/Log.h"
#include "support/AudioSignal.h"

namespace {

using AudioTest::DiskRecording;
using Engine::Audio;

// The same step Record hands to Advance, so n * kFrame is the time at which frame n starts.
constexpr float kFrame = 1.0f / 60.0f;
/// A sound lands within one device block (512 frames at 48 kHz) of its frame.
constexpr float kBlockSeconds = 512.0f / 48000.0f;

// Frames 30 and 60 start at 0.5 s and 1.0 s, and the tone lasts 0.1 s, which leaves three silent
// stretches to check around the two sounds.
TEST(DiskRecordingTest, SilenceUntilTheFirstSoundThenEachSoundAtItsFrame) {
    DiskRecording recording;
    Engine::SoundId tone;
    const bool opened = recording.Record(
        90, [&](Audio& audio) { tone = audio.AddSound("tone", AudioTest::Sine(1000.0f, 0.1f)); },
        [&](Audio& audio, int frame) {
            if (frame == 30 || frame == 60) {
                audio.Play(tone);
            }
        });
    ASSERT_TRUE(opened) << "SDL's disk audio driver is missing";
    const std::vector<int16_t>& samples = recording.Samples();
    // The file holds the run's 1.5 s from its start, to within the block still owed at the end.
    EXPECT_NEAR(samples.size() / 2.0f / recording.Rate(), 90 * kFrame, kBlockSeconds);
    // FirstLoudFrame gives a position in frames, so dividing by the rate turns it into seconds.
    const float onset = AudioTest::FirstLoudFrame(samples, 0.01f) / static_cast<float>(recording.Rate());
    // The tolerance is one block, about 10.7 ms, plus 1 ms for the tone to climb past the 0.01
    // threshold.
    EXPECT_NEAR(onset, 30 * kFrame, kBlockSeconds + 0.001f);
    EXPECT_EQ(AudioTest::Rms(recording.Window(0.0f, 30 * kFrame - kBlockSeconds)), 0.0f);
    // The first tone is over by about 0.61 s, so 0.65 s is clear of it. The window ends a block
    // before 1.0 s because the second tone may land that much early.
    EXPECT_EQ(AudioTest::Rms(recording.Window(0.65f, 60 * kFrame - kBlockSeconds)), 0.0f)
        << "between the two";
    // From 1.02 s to 1.08 s, which keeps 20 ms away from both ends of the 0.1 s tone.
    EXPECT_GT(AudioTest::Rms(recording.Window(60 * kFrame + 0.02f, 60 * kFrame + 0.08f)), 0.1f);
}

// The first play runs from 0.1 s to 0.4 s. The second starts at 0.6 s and, at twice the pitch,
// uses up its 0.3 s clip in 0.15 s, so the two never overlap and each can be measured alone.
TEST(DiskRecordingTest, GainMakesItLouderAndPitchHigher) {
    DiskRecording recording;
    Engine::SoundId tone;
    ASSERT_TRUE(recording.Record(
        60, [&](Audio& audio) { tone = audio.AddSound("tone", AudioTest::Sine(500.0f, 0.3f, 0.2f)); },
        [&](Audio& audio, int frame) {
            // Built anew on each frame, so the play at frame 6 has the default gain and pitch that
            // the second play is compared with.
            Engine::VoiceParams params;
            if (frame == 6) {
                audio.Play(tone, params);
            }
            if (frame == 36) {
                params.gain = 2.0f;
                params.pitch = 2.0f;
                audio.Play(tone, params);
            }
        }));
    const std::vector<float> first = recording.Window(0.15f, 0.25f);
    // Has to end before 0.75 s, where the double-speed tone runs out.
    const std::vector<float> second = recording.Window(0.65f, 0.7f);
    EXPECT_NEAR(AudioTest::Frequency(first), 500.0f, 15.0f);
    EXPECT_NEAR(AudioTest::Frequency(second), 1000.0f, 25.0f);
    EXPECT_NEAR(AudioTest::Rms(second), 2.0f * AudioTest::Rms(first), 0.1f * AudioTest::Rms(first));
}

// Both groups are off until frame 60, at 1.0 s. One tone is played while they are off and one
// after, at frame 70, while the music is started just once, during the silence.
TEST(DiskRecordingTest, SwitchedOffGroupsAreSilentAndComeBack) {
    DiskRecording recording;
    Engine::SoundId tone;
    Engine::SoundId music;
    ASSERT_TRUE(recording.Record(
        120,
        [&](Audio& audio) {
            tone = audio.AddSound("tone", AudioTest::Sine(1500.0f, 0.2f, 0.3f));
            music = audio.AddSound("music", AudioTest::Sine(200.0f, 1.0f, 0.3f));
            audio.SetGroupEnabled(Engine::AudioGroup::Sound, false);
            audio.SetGroupEnabled(Engine::AudioGroup::Music, false);
            // Started with its group already off; no later call starts it again, so hearing it
            // after frame 60 shows that the request was kept.
            audio.PlayMusic(music, 1.0f, 0.0f);
        },
        [&](Audio& audio, int frame) {
            if (frame == 10 || frame == 70) {
                audio.Play(tone);
            }
            if (frame == 60) {
                audio.SetGroupEnabled(Engine::AudioGroup::Sound, true);
                audio.SetGroupEnabled(Engine::AudioGroup::Music, true);
            }
        }));
    EXPECT_EQ(AudioTest::Rms(recording.Window(0.0f, 0.95f)), 0.0f) << "sound and music off";
    // About 1.20 s to 1.32 s, inside the 0.2 s tone that starts at 1.17 s.
    const std::vector<float> on = recording.Window(70 * kFrame + 0.03f, 70 * kFrame + 0.15f);
    EXPECT_GT(AudioTest::Rms(on), 0.1f) << "both back";
    // The second tone ends near 1.37 s, so only the music is left to set the frequency here.
    const std::vector<float> musicOnly = recording.Window(1.5f, 1.9f);
    EXPECT_NEAR(AudioTest::Frequency(musicOnly), 200.0f, 8.0f);
}

// The pause covers frames 10 to 40 and the loss of focus lies inside it, from 20 to 30. Frames 30
// to 40 are the real check: focus is back, yet the pause must still hold.
TEST(DiskRecordingTest, FocusComingBackDoesNotEndTheGamesPause) {
    DiskRecording recording;
    ASSERT_TRUE(recording.Record(
        60,
        [&](Audio& audio) {
            const Engine::SoundId hum = audio.AddSound("hum", AudioTest::Sine(300.0f, 1.0f, 0.3f));
            Engine::VoiceParams params;
            params.loop = true;
            audio.Play(hum, params);
        },
        [&](Audio& audio, int frame) {
            switch (frame) {
                case 10:
                    audio.SetPaused(true);
                    break;
                case 20:
                    audio.SetFocused(false);
                    break;
                case 30:
                    audio.SetFocused(true);
                    break;
                case 40:
                    audio.SetPaused(false);
                    break;
            }
        }));
    EXPECT_GT(AudioTest::Rms(recording.Window(0.02f, 10 * kFrame)), 0.1f);
    // The start allows two blocks, one for the pause to land and one for the fade-out, so the rest
    // must be exactly zero, straight through the return of focus at 0.5 s.
    EXPECT_EQ(AudioTest::Rms(recording.Window(10 * kFrame + 2 * kBlockSeconds, 40 * kFrame - kBlockSeconds)),
              0.0f);
    EXPECT_GT(AudioTest::Rms(recording.Window(40 * kFrame + 2 * kBlockSeconds, 60 * kFrame - kBlockSeconds)),
              0.1f);
}

// Four sounds at gain 4 start every 5 frames and each lasts 0.5 s, or 30 frames, so as many as 24
// would sound together if none were given up.
TEST(DiskRecordingTest, ALoudPileOfSoundsNeverSitsAtFullScale) {
    DiskRecording recording;
    Engine::SoundId boom;
    ASSERT_TRUE(recording.Record(
        60, [&](Audio& audio) { boom = audio.AddSound("boom", AudioTest::Sine(80.0f, 0.5f, 1.0f)); },
        [&](Audio& audio, int frame) {
            Engine::VoiceParams params;
            params.gain = 4.0f;
            // The frame test sits in the loop condition, so on frames that are not a multiple of 5
            // the body never runs.
            for (int i = 0; i < 4 && frame % 5 == 0; ++i) {
                audio.Play(boom, params);
            }
        }));
    EXPECT_GT(AudioTest::Rms(recording.Window(0.1f, 0.9f)), 0.3f);
    // A crest may brush 0.99 for a sample or two, but a longer run would mean a flattened wave.
    EXPECT_LE(AudioTest::LongestRunAtOrAbove(recording.Samples(), 0.99f), 2);
}

TEST(AudioDeviceTest, ADeviceThatCannotOpenPlaysSilentlyWithOneLogLine) {
    std::vector<std::string> lines;
    // The sink holds a reference to lines, so it has to be replaced before lines goes out of
    // scope.
    Engine::Log::SetSink([&](std::string_view line) { lines.emplace_back(line); });
    SDL_setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        Audio audio;
        EXPECT_FALSE(audio.HasDevice());
        const Engine::SoundId tone = audio.AddSound("tone", AudioTest::Sine(440.0f, 0.1f));
        // A null id tells the caller that nothing plays. The calls after it have no result to
        // check; they must simply get through without a device and without logging.
        EXPECT_TRUE(audio.Play(tone).IsNull());
        audio.PlayMusic(tone);
        audio.SetPaused(true);
        audio.Advance(kFrame);
        audio.Unlock();
    }
    Engine::Log::SetSink({});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("playing silently"), std::string::npos) << lines[0];
}

TEST(AudioDeviceTest, HeadlessOpensNoDeviceAndOnlyChecksTheRecipes) {
    // With this driver an attempt to open a device would fail and be logged, so an empty log at
    // the end shows that none was made.
    SDL_setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::vector<std::string> lines;
    Engine::Log::SetSink([&](std::string_view line) { lines.emplace_back(line); });
    Engine::AudioSettings settings;
    settings.openDevice = false;
    Audio audio(settings);
    std::string error;
    EXPECT_TRUE(audio.LoadSounds(DRIFT_SOURCE_ASSETS "/sounds", &error)) << error;
    // The recipes were read without error, yet no clip is kept.
    EXPECT_EQ(audio.Sounds().Size(), 0u);
    EXPECT_FALSE(audio.HasDevice());
    Engine::Log::SetSink({});
    EXPECT_TRUE(lines.empty()) << "a headless run has nothing to report";
}

}  // namespace
