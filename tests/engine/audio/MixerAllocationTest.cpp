// The audio callback must never touch the heap: an allocation there can block the device's thread
// behind the game's. Every operator new of this executable is counted while Mix runs.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/audio/Mixer.h"
#include "support/AudioSignal.h"

// The replacements below pair malloc with free themselves; GCC cannot see that through inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

void* CountedAllocation(std::size_t size) noexcept {
    if (counting.load(std::memory_order_relaxed)) {
        allocations.fetch_add(1, std::memory_order_relaxed);
    }
    return std::malloc(size == 0 ? 1 : size);
}

}  // namespace

void* operator new(std::size_t size) {
    if (void* p = CountedAllocation(size)) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return CountedAllocation(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return CountedAllocation(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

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
    counting = true;
    for (int block = 0; block < 20; ++block) {
        mixer.SetPitch(engineVoice, 1.0f + 0.05f * block);
        mixer.Mix(out.data(), 2048);
    }
    mixer.SetPaused(true);
    mixer.Mix(out.data(), 2048);
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
}

}  // namespace
