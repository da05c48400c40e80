// The audio callback must never touch the heap: an allocation there can block the device's thread
// behind the game's. Every operator new of this executable is counted while Mix runs.
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/Mixer.h"
#include "support/AllocationCounter.h"
#include "support/AudioSignal.h"

namespace {

TEST(MixerAllocationTest, MixingEveryKindOfVoiceAllocatesNothing) {
    const Engine::SoundClip loop = AudioTest::Sine(110.0f, 1.0f);
    const Engine::SoundClip shot = AudioTest::Sine(880.0f, 0.05f);
    Engine::Mixer mixer(AudioTest::kRate, 512);
    mixer.PlayMusic(loop, 0.5f, 0.2f);
    Engine::VoiceParams engine;
    engine.loop = true;
    const Engine::VoiceId engineVoice = mixer.Start(loop, engine);
    Engine::VoiceParams stinger;
    stinger.ducksMusic = true;
    mixer.Start(shot, stinger);
    mixer.SetGroupEnabled(Engine::AudioGroup::Music, false);
    // Longer than the block the mixer was made for, so it mixes in pieces.
    std::vector<int16_t> out(2 * 2048);
    TestSupport::AllocationCounter::Reset();
    TestSupport::AllocationCounter::SetCounting(true);
    for (int block = 0; block < 20; ++block) {
        mixer.SetPitch(engineVoice, 1.0f + 0.05f * block);
        mixer.Mix(out.data(), 2048);
    }
    mixer.SetPaused(true);
    mixer.Mix(out.data(), 2048);
    TestSupport::AllocationCounter::SetCounting(false);
    EXPECT_EQ(TestSupport::AllocationCounter::Count(), 0);
}

}  // namespace
