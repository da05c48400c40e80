#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/scene/Rigidbody.h"
#include "game/cars/CarController.h"
#include "game/core/GameManager.h"
#include "game/core/GameOverState.h"
#include "game/core/LaunchOptions.h"
#include "game/core/Managers.h"
#include "game/core/TunableOverrides.h"
#include "game/race/ScoreManager.h"
#include "game/race/WorldManager.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/RaceRunner.h"
#include "support/game/FakePlatform.h"

namespace {

using GamePlay::Cars::CarController;

constexpr int MAX_FRAMES = 60 * 150;

// Times of the phases of one jump-finish run, in game seconds.
struct Timeline {
    float finished = -1;
    float rested = -1;
    float gameOver = -1;
};

// Plays one race through the real screens with the jump finish on and the autopilot driving and tapping.
class JumpFinishRaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetSink([](std::string_view) {});
        Core::LaunchOptions::autopilot = true;
        Core::LaunchOptions::cohort = "none";
        ASSERT_FALSE(Core::TunableOverrides::Add("END_LEVEL_JUMP=true"));
    }
    void TearDown() override {
        Scenes::GameScenes::afterBuild = nullptr;
        Engine::Log::SetSink({});
    }

    nlohmann::json Play(int race, const std::function<void(CarController&)>& eachFrame = {}) {
        Core::LaunchOptions::race = race;
        Scenes::GameScenes::afterBuild = [this, race](Engine::SceneObject& managers) {
            auto& runner = managers.AddComponent<Scenes::RaceRunner>();
            runner.firstRace = race;
            runner.lastRace = race;
            runner.out = &report;
        };
        Scenes::GameScenes::Register(scene);
        scene.LoadScene(Scenes::GameScenes::BOOTSTRAP);
        scene.EndFrame();
        for (int i = 0; i < MAX_FRAMES && report.str().empty(); ++i) {
            scene.Step(1.0f / 60);
            Watch(eachFrame);
        }
        const std::string line = report.str();
        if (line.empty()) {
            ADD_FAILURE() << "race " << race << " did not end";
            return {};
        }
        return nlohmann::json::parse(line.substr(0, line.find('\n')));
    }

    void Watch(const std::function<void(CarController&)>& eachFrame) {
        const GamePlay::WorldManager* world = Core::Managers::World();
        if (!world || !world->PlayerCar) {
            return;
        }
        CarController& car = *world->PlayerCar;
        const float now = Engine::Time::time();
        if (car.isFinished && times.finished < 0) {
            times.finished = now;
        }
        if (car.isFinished && !car.isActive && times.rested < 0) {
            times.rested = now;
        }
        const Core::GameManager* game = Core::Managers::Game();
        if (game && dynamic_cast<Core::GameOverState*>(game->State()) && times.gameOver < 0) {
            times.gameOver = now;
        }
        if (eachFrame) {
            eachFrame(car);
        }
    }

    TestSupport::FakePlatform platform;
    Engine::Scene scene;
    std::ostringstream report;
    Timeline times;
};

TEST_F(JumpFinishRaceTest, TheCarRestsOnAScoreBlockWhoseRewardIsAddedOnceAndTheGameEndsLater) {
    float scoreAtRest = -1;
    const nlohmann::json result = Play(1, [&](CarController& car) {
        if (!car.isActive && car.isFinished && scoreAtRest < 0) {
            scoreAtRest = Core::Managers::Score()->currentScores;
        }
    });
    ASSERT_FALSE(result.is_null());
    EXPECT_EQ(result["result"], "won");
    EXPECT_GT(result["jumpGauge"].get<float>(), 0.95f) << "three late taps fill the gauge";
    ASSERT_TRUE(result["jumpBlock"].is_number());
    const int block = result["jumpBlock"];
    const int reward = block == 15 ? 5000 : 200 * (block + 1);
    EXPECT_EQ(result["jumpBonus"], reward);
    EXPECT_EQ(result["score"].get<int>(), static_cast<int>(scoreAtRest) + reward);
    ASSERT_GT(times.rested, times.finished);
    EXPECT_NEAR(times.gameOver - times.rested, CarController::FINISH_REST_DELAY, 0.05f);
}

// Off the side of the landing platform in mid-flight: the game still ends, as a won finish with no block.
TEST_F(JumpFinishRaceTest, ACarThatFallsOffTheFinishEndsTheGameWithoutAReward) {
    bool pushed = false;
    float scoreAtFall = -1;
    const nlohmann::json result = Play(1, [&](CarController& car) {
        if (car.isFlying && car.isFinishBoost && !pushed) {
            car.Body()->SetPosition(car.GetTransform().Position() + glm::vec3(60, 0, 0));
            pushed = true;
        }
        if (pushed && !car.isActive && scoreAtFall < 0) {
            scoreAtFall = Core::Managers::Score()->currentScores;
        }
    });
    ASSERT_TRUE(pushed);
    EXPECT_EQ(result["result"], "won");
    EXPECT_TRUE(result["jumpBlock"].is_null());
    EXPECT_EQ(result["jumpBonus"], 0);
    EXPECT_EQ(result["score"].get<int>(), static_cast<int>(scoreAtFall));
    EXPECT_NEAR(times.gameOver - times.rested, CarController::FINISH_REST_DELAY, 0.05f);
}

// Stopped dead over the landing road, short of the first block: no reward, the result looks at the car.
TEST_F(JumpFinishRaceTest, ACarRestingBeforeTheBlocksEndsTheGameWithoutAReward) {
    bool stopped = false;
    glm::vec3 restedAt(0);
    const nlohmann::json result = Play(1, [&](CarController& car) {
        if (car.isFlying && car.isFinishBoost && !stopped) {
            car.Body()->SetPosition(car.finishPos + glm::vec3(0, 1.5f, 94));
            car.Body()->SetVelocity(glm::vec3(0));
            stopped = true;
        }
        if (stopped && !car.isActive && restedAt == glm::vec3(0)) {
            restedAt = car.GetTransform().Position();
        }
    });
    ASSERT_TRUE(stopped);
    EXPECT_EQ(result["result"], "won");
    EXPECT_TRUE(result["jumpBlock"].is_null());
    EXPECT_EQ(result["jumpBonus"], 0);
    const CarController& car = *Core::Managers::World()->PlayerCar;
    EXPECT_NEAR(car.finishResultPos.z, restedAt.z, 0.01f);
    EXPECT_LT(restedAt.z, car.finishPos.z + 101);
    EXPECT_NEAR(times.gameOver - times.rested, CarController::FINISH_REST_DELAY, 0.05f);
}

}  // namespace
