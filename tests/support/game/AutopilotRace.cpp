/*
 * Boots the whole game in a private scene and steps it by hand until the race runner writes into
 * the report stream. That stream is the only sign of the end: while it is empty the race goes on.
 */
#include "support/game/AutopilotRace.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Rigidbody.h"
#include "game/cars/CarController.h"
#include "game/core/Managers.h"
#include "game/race/WorldManager.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/RaceRunner.h"

namespace TestSupport {

AutopilotRace::AutopilotRace() {
    Engine::Log::SetSink([](std::string_view) {});
    Launch().autopilot = true;
    // The opponents draw their tuning at random: a fixed seed plays the same race every time.
    Engine::Random::Seed(SEED);
}

AutopilotRace::~AutopilotRace() {
    Engine::Log::SetSink({});
}

nlohmann::json AutopilotRace::Play(int race, const FrameHook& eachFrame, int maxFrames) {
    Launch().race = race;
    // Registered before the bootstrap scene loads, so the runner is there from the start. Equal
    // first and last races limit it to this one.
    Scenes::GameScenes::Register(scene_, [this, race](Engine::SceneObject& managers) {
        auto& runner = managers.AddComponent<Scenes::RaceRunner>();
        runner.firstRace = race;
        runner.lastRace = race;
        runner.out = &report_;
    });
    scene_.LoadScene(Scenes::GameScenes::BOOTSTRAP);
    scene_.EndFrame();
    for (int i = 0; i < maxFrames && report_.str().empty(); ++i) {
        scene_.Step(1.0f / 60);
        const GamePlay::WorldManager* world = Core::Managers::World();
        // The report is tested again because Step may just have filled it. The world and its car
        // can both be null.
        if (eachFrame && report_.str().empty() && world && world->PlayerCar) {
            eachFrame(*world->PlayerCar);
        }
    }
    const std::string line = report_.str();
    if (line.empty()) {
        ADD_FAILURE() << "race " << race << " did not end";
        return {};
    }
    // Without a newline, find gives npos and substr takes the whole text.
    return nlohmann::json::parse(line.substr(0, line.find('\n')));
}

void AutopilotRace::PushOff(GamePlay::Cars::CarController& car) {
    car.Body()->SetPosition(car.GetTransform().Position() + car.GetTransform().Right() * 60.0f);
}

}  // namespace TestSupport
