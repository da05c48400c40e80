// Physics steps per second of wall time in a four-car race on a real track: the player's car on
// autopilot and three opponents, timed a few seconds after the start. One iteration is one scene frame
// long enough for one fixed step (fixed update, physics, contacts, then update and late update), so
// its time is the cost of a step. Race 21 is a short track; race 56 a long one with a few hundred
// props asleep along it, which a step should not pay for.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchPlatform.h"
#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/core/LaunchOptions.h"
#include "game/core/Managers.h"
#include "game/race/WorldManager.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/GameScenes.h"
#include "game/states/GameManager.h"
#include "game/states/GamePlayState.h"

namespace {

constexpr int DRIVE_STEPS_BEFORE_TIMING = 200;
constexpr int MAX_FRAMES_TO_START = 2000;

class StepCounter : public Engine::Component {
public:
    int64_t steps = 0;
    void FixedUpdate() override { ++steps; }
};

bool InState(const char* name) {
    const Core::GameManager* game = Core::Managers::Game();
    return game && game->State() && game->State()->ToString() == name;
}

// Real seconds that make one fixed step of scaled time at the current time scale.
float OneStepFrame() {
    return Engine::Time::fixedDeltaTime() / Engine::Time::timeScale();
}

// From wherever the game is (loading, end screen), into a race that has been driven for a while.
bool EnterRace(Engine::Scene& scene, const StepCounter& counter) {
    if (InState("GameOverState")) {
        Core::Managers::Game()->SetState<Core::GamePlayState>();
    }
    for (int i = 0; i < MAX_FRAMES_TO_START && !InState("GamePlayState"); ++i) {
        scene.Step(1.0f / 60);
    }
    GamePlay::WorldManager* world = Core::Managers::World();
    if (!world || !InState("GamePlayState")) {
        return false;
    }
    world->StartRace(true);
    const int64_t start = counter.steps;
    while (counter.steps - start < DRIVE_STEPS_BEFORE_TIMING) {
        scene.Step(OneStepFrame());
    }
    return InState("GamePlayState");
}

void BM_RaceStepFourCars(benchmark::State& state) {
    if (const auto problems = Scenes::GameContent::Load(); !problems.empty()) {
        state.SkipWithError(problems.front().c_str());
        return;
    }
    {
        Bench::BenchPlatform platform("drift-race-bench");
        Engine::Random::Seed(1);

        Engine::Time::Reset();
        Engine::Scene scene;
        auto& launch = scene.Extension<Core::LaunchOptions>();
        launch.race = static_cast<int>(state.range(0));
        launch.autopilot = true;
        Scenes::GameScenes::Register(scene);
        scene.LoadScene(Scenes::GameScenes::BOOTSTRAP);
        scene.EndFrame();
        Engine::SceneObject& probe = scene.CreateObject("BenchStepCounter");
        probe.SetPersistent();
        StepCounter& counter = probe.AddComponent<StepCounter>();

        bool racing = EnterRace(scene, counter);
        const GamePlay::WorldManager* world = Core::Managers::World();
        if (!racing || !world || world->activePlayersCount != 4) {
            state.SkipWithError("the race did not start with four cars");
        }
        const int64_t before = counter.steps;
        int64_t skipped = 0;
        for (auto _ : state) {
            if (!racing) {
                break;
            }
            scene.Step(OneStepFrame());
            if (InState("GameOverState")) {
                // The race ended: set up the next attempt off the clock.
                state.PauseTiming();
                const int64_t paused = counter.steps;
                racing = EnterRace(scene, counter);
                skipped += counter.steps - paused;
                state.ResumeTiming();
            }
        }
        const double steps = static_cast<double>(counter.steps - before - skipped);
        state.SetItemsProcessed(static_cast<int64_t>(steps));
        state.counters["steps_per_second"] = benchmark::Counter(steps, benchmark::Counter::kIsRate);
        state.counters["sim_per_wall"] =
            benchmark::Counter(steps * Engine::Time::fixedDeltaTime(), benchmark::Counter::kIsRate);
    }
}
BENCHMARK(BM_RaceStepFourCars)->Arg(21)->Arg(56)->Unit(benchmark::kMicrosecond);

}  // namespace
