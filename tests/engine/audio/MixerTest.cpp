/*
 * Drives a Mixer directly, with no device, and measures the stereo samples it returns by
 * frequency, level and longest run near full scale. Time passes only while Mix runs, so the MixFor
 * calls act as the clock and their order matters. Many tests mix a short stretch and throw it
 * away, letting a gain change or fade settle, before they measure the next one. Clips are declared
 * ahead of the mixer that plays them and so outlive it.
 */
#include "engine/audio/Mixer.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/AudioSignal.h"

namespace {

using AudioTest::kRate;
using Engine::Mixer;
using Engine::VoiceParams;

constexpr int kBlock = 512;

/// Mixes `seconds` and returns the interleaved output.
std::vector<int16_t> MixFor(Mixer& mixer, float seconds) {
    // The cast cuts to whole frames before the doubling for two channels, so the size is always
    // even.
    std::vector<int16_t> out(2 * static_cast<size_t>(seconds * kRate));
    mixer.Mix(out.data(), static_cast<int>(out.size() / 2));
    return out;
}

float LeftRms(const std::vector<int16_t>& out) {
    return AudioTest::Rms(AudioTest::Left(out, 0, out.size() / 2));
}

// A looping voice never runs out, which lets a test measure for longer than the clip lasts.
VoiceParams Looping(Engine::AudioGroup group = Engine::AudioGroup::Sound) {
    VoiceParams params;
    params.loop = true;
    params.group = group;
    return params;
}

TEST(MixerTest, PitchAndGlobalPitchScaleTheFrequency) {
    struct Case {
        float pitch;
        float global;
        float hz;
    };
    // The expected frequency is 1000 Hz times both pitches: 1.5 * 0.5 = 0.75 gives 750 Hz.
    const Case cases[] = {{1.0f, 1.0f, 1000.0f},
                          {2.0f, 1.0f, 2000.0f},
                          {0.5f, 1.0f, 500.0f},
                          {1.0f, 0.5f, 500.0f},
                          {1.5f, 0.5f, 750.0f}};
    // A clip at half the output rate plays at its own pitch: the voice resamples it.
    const Engine::SoundClip clip = AudioTest::Sine(1000.0f, 1.0f, 0.5f, kRate / 2);
    for (const Case& c : cases) {
        // A new mixer for each case, or the endless loop of the case before would still be
        // sounding.
        Mixer mixer(kRate, kBlock);
        mixer.SetGlobalPitch(c.global);
        VoiceParams params = Looping();
        params.pitch = c.pitch;
        mixer.Start(clip, params);
        const std::vector<int16_t> out = MixFor(mixer, 0.5f);
        EXPECT_NEAR(AudioTest::Frequency(AudioTest::Left(out, 0, out.size() / 2)), c.hz, c.hz * 0.01f)
            << "pitch " << c.pitch << " global " << c.global;
    }
}

TEST(MixerTest, GainAndGroupsScaleTheLevel) {
    const Engine::SoundClip clip = AudioTest::Sine(440.0f, 1.0f, 0.2f);
    Mixer mixer(kRate, kBlock);
    const Engine::VoiceId voice = mixer.Start(clip, Looping());
    // Discarded, so that the reference level is taken once the voice has settled rather than while
    // it fades in.
    MixFor(mixer, 0.05f);
    const float unit = LeftRms(MixFor(mixer, 0.1f));
    mixer.SetGain(voice, 2.0f);
    MixFor(mixer, 0.05f);
    EXPECT_NEAR(LeftRms(MixFor(mixer, 0.1f)), 2.0f * unit, 0.02f * unit);
    mixer.SetGroupVolume(Engine::AudioGroup::Sound, 0.25f);
    MixFor(mixer, 0.05f);
    // The voice still has its gain of 2, so a group volume of 0.25 leaves 2 * 0.25 = 0.5 of the
    // reference.
    EXPECT_NEAR(LeftRms(MixFor(mixer, 0.1f)), 0.5f * unit, 0.02f * unit);
    mixer.SetGroupEnabled(Engine::AudioGroup::Sound, false);
    MixFor(mixer, 0.05f);
    EXPECT_EQ(LeftRms(MixFor(mixer, 0.1f)), 0.0f);
    EXPECT_TRUE(mixer.IsPlaying(voice)) << "a silenced group keeps its loops running";
}

TEST(MixerTest, AnEndedVoiceIdIsStaleAndCannotReachTheSlotsNextVoice) {
    const Engine::SoundClip shortClip = AudioTest::Sine(440.0f, 0.01f);
    const Engine::SoundClip loop = AudioTest::Sine(440.0f, 1.0f, 0.2f);
    Mixer mixer(kRate, kBlock);
    const Engine::VoiceId first = mixer.Start(shortClip, {});
    // Five times the length of the 0.01 s clip, so the voice ends and frees its slot.
    MixFor(mixer, 0.05f);
    EXPECT_FALSE(mixer.IsPlaying(first));
    const Engine::VoiceId second = mixer.Start(loop, Looping());
    ASSERT_EQ(second.index, first.index) << "the freed slot is reused";
    // Both calls use the old id, whose index now belongs to the second voice. If the index alone
    // were compared, they would mute and stop that voice.
    mixer.SetGain(first, 0.0f);
    mixer.Stop(first, 0.0f);
    MixFor(mixer, 0.05f);
    EXPECT_TRUE(mixer.IsPlaying(second));
    EXPECT_GT(LeftRms(MixFor(mixer, 0.05f)), 0.05f);
}

// Loops take all but two slots and two one-shots take the rest, so every further start has to
// displace a voice or fail.
TEST(MixerTest, AFullTableGivesUpTheOneShotNearestItsEndAndNeverALoop) {
    const Engine::SoundClip loop = AudioTest::Sine(100.0f, 1.0f, 0.01f);
    const Engine::SoundClip longShot = AudioTest::Sine(100.0f, 2.0f, 0.01f);
    const Engine::SoundClip shortShot = AudioTest::Sine(100.0f, 0.5f, 0.01f);
    Mixer mixer(kRate, kBlock);
    std::vector<Engine::VoiceId> loops;
    for (int i = 0; i < Mixer::kMaxVoices - 2; ++i) {
        loops.push_back(mixer.Start(loop, Looping()));
    }
    const Engine::VoiceId longVoice = mixer.Start(longShot, {});
    const Engine::VoiceId shortVoice = mixer.Start(shortShot, {});
    // The table is full here. The short shot has 0.5 s left against 2 s for the long one, so it is
    // the one to go.
    const Engine::VoiceId newcomer = mixer.Start(shortShot, {});
    EXPECT_FALSE(newcomer.IsNull());
    EXPECT_FALSE(mixer.IsPlaying(shortVoice));
    EXPECT_TRUE(mixer.IsPlaying(longVoice));
    for (const Engine::VoiceId id : loops) {
        EXPECT_TRUE(mixer.IsPlaying(id));
    }
    mixer.Stop(longVoice, 0.0f);
    mixer.Stop(newcomer, 0.0f);
    // Stopped voices still fade, even with a fade time of 0, so a stretch must be mixed before
    // their slots are free for the two loops.
    MixFor(mixer, 0.05f);
    mixer.Start(loop, Looping());
    mixer.Start(loop, Looping());
    EXPECT_TRUE(mixer.Start(shortShot, {}).IsNull()) << "with only loops playing nothing gives way";
}

TEST(MixerTest, PauseFadesOutAndResumesWhereItStopped) {
    // A rising ramp shows the position: after the pause the output continues the ramp.
    Engine::SoundClip ramp;
    for (int i = 0; i < kRate; ++i) {
        ramp.samples.push_back(static_cast<int16_t>(i / 2));
    }
    Mixer mixer(kRate, kBlock);
    mixer.Start(ramp, {});
    MixFor(mixer, 0.1f);
    // A single frame; index 0 is its left sample.
    const int16_t before = MixFor(mixer, 1.0f / kRate)[0];
    mixer.SetPaused(true);
    // Exactly one block, the time the fade-out is allowed. The voice still moves along the ramp
    // during it, which is why the expected value below counts kBlock.
    const std::vector<int16_t> fading = MixFor(mixer, static_cast<float>(kBlock) / kRate);
    const std::vector<int16_t> paused = MixFor(mixer, 0.5f);
    EXPECT_EQ(LeftRms(paused), 0.0f);
    EXPECT_LT(std::abs(fading[2 * (kBlock - 1)]), std::abs(fading[0]) / 50 + 2) << "faded within a block";
    mixer.SetPaused(false);
    const std::vector<int16_t> resumed = MixFor(mixer, 0.1f);
    // The last two values are the final frame's left and right, so this is its left sample.
    const int16_t after = resumed[resumed.size() - 2];
    // The ramp moved on by the fading block and the resumed 0.1 s, not by the paused half second.
    const float expected = before + (kBlock + 0.1f * kRate) / 2.0f * 0.7f;
    EXPECT_NEAR(after, expected, 0.01f * expected);
}

TEST(MixerTest, MusicSinksUnderAStingerAndComesBack) {
    const Engine::SoundClip music = AudioTest::Sine(220.0f, 1.0f, 0.3f);
    // So faint that it adds nothing measurable; any change in level comes from the ducking alone.
    const Engine::SoundClip stinger = AudioTest::Sine(3000.0f, 0.5f, 0.0001f);
    Mixer mixer(kRate, kBlock);
    mixer.PlayMusic(music, 1.0f, 0.0f);
    MixFor(mixer, 0.1f);
    const float full = LeftRms(MixFor(mixer, 0.1f));
    VoiceParams params;
    params.ducksMusic = true;
    mixer.Start(stinger, params);
    // Gives the music time to sink. The next 0.1 s is measured 0.2 s to 0.3 s into the 0.5 s
    // stinger, while it still plays.
    MixFor(mixer, 0.2f);
    EXPECT_NEAR(LeftRms(MixFor(mixer, 0.1f)), Mixer::kDuckGain * full, 0.05f * full);
    // Covers the remaining 0.2 s of the stinger and leaves 0.8 s for the music to rise again.
    MixFor(mixer, 1.0f);
    EXPECT_NEAR(LeftRms(MixFor(mixer, 0.1f)), full, 0.02f * full);
    mixer.SetGroupEnabled(Engine::AudioGroup::Music, false);
    MixFor(mixer, 0.05f);
    EXPECT_EQ(LeftRms(MixFor(mixer, 0.1f)), 0.0f);
}

TEST(MixerTest, ChangingTheMusicCrossfadesAndTheSameMusicPlaysOn) {
    const Engine::SoundClip home = AudioTest::Sine(220.0f, 1.0f, 0.3f);
    const Engine::SoundClip race = AudioTest::Sine(880.0f, 1.0f, 0.3f);
    Mixer mixer(kRate, kBlock);
    mixer.PlayMusic(home, 1.0f, 0.0f);
    MixFor(mixer, 0.3f);
    // The clip is already playing, so no second voice may start despite the fade time.
    mixer.PlayMusic(home, 1.0f, 0.5f);
    EXPECT_EQ(mixer.ActiveVoices(), 1);
    mixer.PlayMusic(race, 1.0f, 0.5f);
    // Old and new music each hold a voice while they cross; 0.6 s of mixing outlasts the 0.5 s
    // fade and leaves one.
    EXPECT_EQ(mixer.ActiveVoices(), 2);
    MixFor(mixer, 0.6f);
    EXPECT_EQ(mixer.ActiveVoices(), 1);
    const std::vector<int16_t> out = MixFor(mixer, 0.2f);
    EXPECT_NEAR(AudioTest::Frequency(AudioTest::Left(out, 0, out.size() / 2)), 880.0f, 9.0f);
}

TEST(MixerTest, StoppingFadesInsteadOfClicking) {
    const Engine::SoundClip loud = AudioTest::Sine(50.0f, 1.0f, 0.9f);
    Mixer mixer(kRate, kBlock);
    const Engine::VoiceId voice = mixer.Start(loud, Looping());
    // Stop at the crest of the wave, where a cut would jump furthest.
    MixFor(mixer, 0.005f);
    mixer.Stop(voice, 0.0f);
    const std::vector<int16_t> out = MixFor(mixer, 0.05f);
    int largestStep = 0;
    // Steps by two to compare left samples with left samples, as neighbours in the buffer are
    // different channels.
    for (size_t i = 2; i < out.size(); i += 2) {
        largestStep = std::max(largestStep, std::abs(out[i] - out[i - 2]));
    }
    EXPECT_LT(largestStep, 1500) << "a 50 Hz wave moves ~200 a sample; a cut would jump ~20000";
    EXPECT_FALSE(mixer.IsPlaying(voice));
}

// Every slot plays a full-scale wave at gain 4. No sample may reach 0.99, yet the level must stay
// above 0.5, so merely turning everything far down would fail as well.
TEST(MixerTest, ManyLoudVoicesBendBelowFullScaleInsteadOfClipping) {
    const Engine::SoundClip loud = AudioTest::Sine(440.0f, 1.0f, 1.0f);
    Mixer mixer(kRate, kBlock);
    for (int i = 0; i < Mixer::kMaxVoices; ++i) {
        VoiceParams params = Looping();
        params.gain = 4.0f;
        mixer.Start(loud, params);
    }
    const std::vector<int16_t> out = MixFor(mixer, 0.2f);
    EXPECT_EQ(AudioTest::LongestRunAtOrAbove(out, 0.99f), 0);
    EXPECT_GT(LeftRms(out), 0.5f);
}

}  // namespace
