/*
 * Measures the mixer on a typical race frame and with every voice slot taken, and the cost of
 * building the sound bank. The two mixing benchmarks share one bank, loaded during their set-up,
 * so synthesis is not in their times; the third builds a fresh bank in every iteration because
 * that is what it times.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/SoundLibrary.h"

namespace {

constexpr int kRate = 48000;
constexpr int kBlock = 512;
/// One 60 Hz frame of output.
constexpr int kFrameOfAudio = kRate / 60;

// Loaded on the first call and kept for the whole run.
const Engine::SoundBank& Sounds() {
    static const Engine::SoundBank bank = [] {
        Engine::SoundBank sounds;
        std::string error;
        Engine::SoundLibrary::Load(DRIFT_SOURCE_ASSETS "/sounds", kRate, sounds, &error);
        return sounds;
    }();
    return bank;
}

// `name` must be in the bank, as the lookup result is dereferenced directly.
const Engine::SoundClip& Clip(const char* name) {
    return *Sounds().Get(Sounds().Find(name));
}

Engine::VoiceParams Loop(float pitch) {
    Engine::VoiceParams params;
    params.loop = true;
    params.pitch = pitch;
    return params;
}

/// A busy moment of a race: four engines, tyres, the drift tone, the music and a handful of one-shots,
/// each engine's pitch and gain moved every frame as the game does.
void BM_MixRaceFrame(benchmark::State& state) {
    Engine::Mixer mixer(kRate, kBlock);
    mixer.PlayMusic(Clip("music_race"), 0.6f, 0.0f);
    std::vector<Engine::VoiceId> engines;
    for (int i = 0; i < 4; ++i) {
        engines.push_back(mixer.Start(Clip("engine"), Loop(1.0f + 0.2f * i)));
    }
    mixer.Start(Clip("tyre_squeal"), Loop(1.0f));
    mixer.Start(Clip("drift_zone"), Loop(1.0f));
    std::vector<int16_t> out(2 * kFrameOfAudio);
    int frame = 0;
    const char* shots[] = {"coin", "hit", "checkpoint", "boost", "landing", "score_tick"};
    for (auto _ : state) {
        for (size_t i = 0; i < engines.size(); ++i) {
            // Sweeps the pitch up by 0.499 over 500 frames, then starts again; the engines keep
            // 0.2 apart, so the last one runs from 1.6 to 2.099.
            mixer.SetPitch(engines[i], 1.0f + 0.001f * (frame % 500) + 0.2f * i);
            mixer.SetGain(engines[i], 0.5f + 0.1f * i);
        }
        // A one-shot every tenth frame, taken in turn: "coin" at frame 0, "hit" at 10, "coin"
        // again at 60. Starting it is part of the timed work.
        if (frame % 10 == 0) {
            mixer.Start(Clip(shots[(frame / 10) % 6]), {});
        }
        mixer.Mix(out.data(), kFrameOfAudio);
        benchmark::DoNotOptimize(out.data());
        ++frame;
    }
    state.counters["voices"] = mixer.ActiveVoices();
}
BENCHMARK(BM_MixRaceFrame)->Unit(benchmark::kMicrosecond);

/// The worst case: every voice slot busy with a pitched loop.
void BM_MixFullTableFrame(benchmark::State& state) {
    Engine::Mixer mixer(kRate, kBlock);
    for (int i = 0; i < Engine::Mixer::kMaxVoices; ++i) {
        // Loops don't run out, so the slots stay busy however many iterations are timed.
        mixer.Start(Clip("engine"), Loop(0.7f + 0.05f * i));
    }
    std::vector<int16_t> out(2 * kFrameOfAudio);
    for (auto _ : state) {
        mixer.Mix(out.data(), kFrameOfAudio);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MixFullTableFrame)->Unit(benchmark::kMicrosecond);

/// Start-up: every recipe synthesised.
void BM_SynthesiseAllSounds(benchmark::State& state) {
    for (auto _ : state) {
        Engine::SoundBank bank;
        std::string error;
        Engine::SoundLibrary::Load(DRIFT_SOURCE_ASSETS "/sounds", kRate, bank, &error);
        benchmark::DoNotOptimize(bank.Size());
    }
}
// Fixed at three passes instead of letting the library choose the count.
BENCHMARK(BM_SynthesiseAllSounds)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
