#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/scene/Rigidbody.h"
#include "game/cars/CarController.h"
#include "game/cars/OpponentAI.h"
#include "game/core/Managers.h"
#include "game/race/WorldManager.h"
#include "game/score/ScoreManager.h"
#include "game/states/GameManager.h"
#include "game/states/GameOverState.h"
#include "game/track/objects/FinishBoostRamp.h"
#include "support/game/AutopilotRace.h"
#include "support/game/FakePlatform.h"

namespace {

using GamePlay::Cars::CarController;

constexpr int MAX_FRAMES = 60 * 150;
// The cohort that races against up to three opponents.
constexpr const char* MULTIPLAYER_COHORT = "multiplayer_1v3";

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
        game.Launch().cohort = "none";
        ASSERT_FALSE(game.Launch().overrides.Add("END_LEVEL_JUMP=true"));
    }

    nlohmann::json Play(int race, const TestSupport::AutopilotRace::FrameHook& eachFrame = {}) {
        nlohmann::json result = game.Play(
            race, [&](CarController& car) { Watch(car, eachFrame); }, MAX_FRAMES);
        // The report comes in the frame the game is over.
        if (!result.is_null() && times.gameOver < 0) {
            times.gameOver = Engine::Time::time();
        }
        return result;
    }

    void Watch(CarController& car, const TestSupport::AutopilotRace::FrameHook& eachFrame) {
        const float now = Engine::Time::time();
        if (car.isFinished && times.finished < 0) {
            times.finished = now;
        }
        if (car.isFinished && !car.isActive && times.rested < 0) {
            times.rested = now;
        }
        const Core::GameManager* manager = Core::Managers::Game();
        if (manager && dynamic_cast<Core::GameOverState*>(manager->State()) && times.gameOver < 0) {
            times.gameOver = now;
        }
        if (eachFrame) {
            eachFrame(car);
        }
    }

    TestSupport::FakePlatform platform;
    TestSupport::AutopilotRace game;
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
        if (car.flight.isFlying && car.finish.isFinishBoost && !pushed) {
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
        if (car.flight.isFlying && car.finish.isFinishBoost && !stopped) {
            car.Body()->SetPosition(car.finish.finishPos + glm::vec3(0, 1.5f, 94));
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
    EXPECT_NEAR(car.finish.finishResultPos.z, restedAt.z, 0.01f);
    EXPECT_LT(restedAt.z, car.finish.finishPos.z + 101);
    EXPECT_NEAR(times.gameOver - times.rested, CarController::FINISH_REST_DELAY, 0.05f);
}

// A car reaching the lanes at the very edge is held inside them on the boost road, so it neither
// runs up the side border nor drops off beside it, and still lands on a block.
TEST_F(JumpFinishRaceTest, ACarComingInAtTheEdgeOfTheLanesIsKeptInsideThem) {
    bool moved = false;
    float widestOnRamp = 0;
    const nlohmann::json result = Play(1, [&](CarController& car) {
        const float offset = car.GetTransform().Position().x - car.finish.finishPos.x;
        if (car.isFinished && !moved) {
            car.Body()->SetPosition(car.GetTransform().Position() + glm::vec3(-13.4f - offset, 0, 0));
            moved = true;
        }
        if (moved && car.flight.isFlying && widestOnRamp == 0) {
            widestOnRamp = std::abs(offset);
        }
    });
    ASSERT_TRUE(moved);
    EXPECT_GT(widestOnRamp, 0.0f);
    EXPECT_LT(widestOnRamp, GamePlay::TrackObjects::FinishBoostRamp().deltaX * 1.5f - 1.5f);
    EXPECT_EQ(result["result"], "won");
    EXPECT_TRUE(result["jumpBlock"].is_number()) << "the car reached the score blocks";
}

// Race 3 is a duel. The opponent cannot take the boost, so it finishes on its own line over the lanes:
// its place is kept, and the player, who does not see that line, still takes the boost.
TEST_F(JumpFinishRaceTest, AnOpponentFinishesOnItsOwnLineAndThePlayerStillJumps) {
    game.Launch().cohort = MULTIPLAYER_COHORT;
    const nlohmann::json result = Play(3);
    ASSERT_FALSE(result.is_null());
    ASSERT_TRUE(result["multiplayer"].get<bool>());
    EXPECT_EQ(result["places"]["0"], 1);
    EXPECT_EQ(result["places"]["1"], 2) << "the opponent crossed its finish line";
    EXPECT_EQ(result["botsFell"], 0);
    EXPECT_EQ(result["result"], "won");
    EXPECT_TRUE(result["jumpBlock"].is_number());
}

// With the opponent put across its line first, the player finishes second and loses the duel, as on
// the platform finish, though its own jump still pays its block.
TEST_F(JumpFinishRaceTest, AnOpponentAcrossTheLineFirstWinsTheDuel) {
    game.Launch().cohort = MULTIPLAYER_COHORT;
    bool moved = false;
    const nlohmann::json result = Play(3, [&](CarController& player) {
        const GamePlay::WorldManager* world = Core::Managers::World();
        const auto* opponent = world->Opponents.empty() ? nullptr : world->Opponents[0].Get();
        CarController* bot = opponent ? opponent->Car.Get() : nullptr;
        if (moved || !bot || !bot->isActive || !player.isActive) {
            return;
        }
        const glm::vec3 line =
            player.finish.finishPos + glm::vec3(0, 1.0f, GamePlay::TrackObjects::FinishBoostRamp::LANE_Z);
        bot->Body()->SetPosition(line);
        bot->Body()->SetVelocity(glm::vec3(0, 0, 10));
        moved = true;
    });
    ASSERT_TRUE(moved);
    ASSERT_FALSE(result.is_null());
    EXPECT_EQ(result["places"]["1"], 1);
    EXPECT_EQ(result["places"]["0"], 2);
    EXPECT_EQ(result["finishPlace"], 2);
    EXPECT_EQ(result["result"], "lost");
    EXPECT_TRUE(result["jumpBlock"].is_number());
}

}  // namespace
