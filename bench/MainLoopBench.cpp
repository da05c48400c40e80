// Frames per second of wall time of the headless main loop with the game's spine running.
#include <benchmark/benchmark.h>

#include "BenchPlatform.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/scenes/GameScenes.h"

namespace {

void BM_HeadlessFrame(benchmark::State& state) {
    {
        // Declared before the scene, so it is destroyed after it and the services outlast every
        // object in the scene.
        Bench::BenchPlatform platform("drift-bench");
        Engine::Time::Reset();
        Engine::Scene scene;
        Scenes::GameScenes::Register(scene);
        scene.LoadScene(Scenes::GameScenes::BOOTSTRAP);
        scene.EndFrame();
        // Sixty frames of 1/60 s, one second of game time, run before timing so that start-up work
        // stays out of the result.
        for (int i = 0; i < 60; ++i) {
            scene.Step(1.0f / 60);
        }
        for (auto _ : state) {
            scene.Step(1.0f / 60);
        }
        // One iteration is one frame, so items per second are frames per second.
        state.SetItemsProcessed(state.iterations());
        state.counters["frames_per_second"] =
            benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    }
}
BENCHMARK(BM_HeadlessFrame);

}  // namespace
