// Rebuilding a race's track the way a restart does (TrackManager::Init), then releasing the old one
// with the frame (Scene::EndFrame). Argument: the race (20 is a bonus race, its track lined with rows
// of coins); the second benchmark asks for four middle parts instead of three. Counters: median build
// and release time per rebuild, in milliseconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "BenchPlatform.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/core/ABTesting.h"
#include "game/core/LaunchOptions.h"
#include "game/core/Managers.h"
#include "game/race/WorldManager.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/GameScenes.h"
#include "game/states/GameManager.h"
#include "game/track/TrackManager.h"

namespace {

constexpr int MAX_FRAMES_TO_TRACK = 2000;

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0.0;
    }
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

GamePlay::Track::TrackManager* WaitForTrack(Engine::Scene& scene) {
    for (int i = 0; i < MAX_FRAMES_TO_TRACK; ++i) {
        GamePlay::WorldManager* world = Core::Managers::World();
        if (GamePlay::Track::TrackManager* track = world ? world->Track.Get() : nullptr;
            track && track->TrackSpline() && Core::Managers::Game() && Core::Managers::Game()->State()) {
            return track;
        }
        scene.Step(1.0f / 60);
    }
    return nullptr;
}

void Rebuild(benchmark::State& state, bool fourParts) {
    if (const auto problems = Scenes::GameContent::Load(); !problems.empty()) {
        state.SkipWithError(problems.front().c_str());
        return;
    }
    Bench::BenchPlatform platform("drift-track-bench");
    Engine::Random::Seed(1);
    Engine::Time::Reset();
    Engine::Scene scene;
    scene.Extension<Core::LaunchOptions>().race = static_cast<int>(state.range(0));
    Scenes::GameScenes::Register(scene);
    scene.LoadScene(Scenes::GameScenes::BOOTSTRAP);
    scene.EndFrame();
    GamePlay::Track::TrackManager* track = WaitForTrack(scene);
    if (track == nullptr) {
        state.SkipWithError("the track was never built");
        return;
    }
    // After start-up, which applies the cohort's flags; read by every Init below.
    Core::ABTesting::LVL_20_TRACK_LENGTH_4_PARTS = fourParts;
    std::vector<double> build;
    std::vector<double> release;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        track->Init();
        const Clock::time_point built = Clock::now();
        scene.EndFrame();
        const Clock::time_point released = Clock::now();
        build.push_back(Ms(built - start));
        release.push_back(Ms(released - built));
        state.SetIterationTime(std::chrono::duration<double>(released - start).count());
    }
    state.counters["buildMs"] = Median(build);
    state.counters["releaseMs"] = Median(release);
    Core::ABTesting::LVL_20_TRACK_LENGTH_4_PARTS = false;
}

void BM_TrackRebuildThreeParts(benchmark::State& state) {
    Rebuild(state, false);
}

void BM_TrackRebuildFourParts(benchmark::State& state) {
    Rebuild(state, true);
}

BENCHMARK(BM_TrackRebuildThreeParts)
    ->Arg(20)
    ->Arg(21)
    ->Arg(56)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrackRebuildFourParts)->Arg(21)->Arg(56)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
