/*
 * Plays whole races with the autopilot driving, then checks the report that comes back and the
 * values left in the save database. A test first seeds the database or the launch options, then
 * plays, and may pass a hook that watches the player's car on each frame and throws it off the
 * road at a chosen moment. Platform and game belong to the fixture, so each test starts with its
 * own pair. The parameterised cases reuse that fixture to follow a car through its falls and its
 * return.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Time.h"
#include "game/cars/CarController.h"
#include "game/core/Managers.h"
#include "game/race/WorldManager.h"
#include "game/track/TrackManager.h"
#include "support/game/AutopilotRace.h"
#include "support/game/FakePlatform.h"

namespace {

using GamePlay::Cars::CarController;

// Plays one attempt of a race through the real screens with the autopilot at the wheel, the way
// `drift --races` does, and hands each frame's player car to the test.
class RaceRunnerTest : public ::testing::Test {
protected:
    nlohmann::json PlayOneAttempt(int race, const TestSupport::AutopilotRace::FrameHook& eachFrame = {}) {
        return game.Play(race, eachFrame);
    }
    static void PushOff(CarController& car) { TestSupport::AutopilotRace::PushOff(car); }

    // The default of -1 tells a key that was never written from a stored zero, which the lost race
    // expects under "cs".
    int Saved(const char* key) { return platform.database->GetInt(key, -1); }

    // Declared before the game, so it is constructed first and destroyed last.
    TestSupport::FakePlatform platform;
    TestSupport::AutopilotRace game;
};

TEST_F(RaceRunnerTest, AutopilotWinsTheFirstRaceAndTheSaveMovesOn) {
    const nlohmann::json result = PlayOneAttempt(1);
    EXPECT_EQ(result["result"], "won");
    EXPECT_EQ(result["fell"], false);
    EXPECT_GT(result["score"].get<int>(), 0);
    EXPECT_EQ(Saved("cl"), 2);
    EXPECT_EQ(Saved("cs"), result["score"].get<int>());
    EXPECT_EQ(Saved("bs"), result["score"].get<int>());
    EXPECT_EQ(Saved("ll"), 1);
}

TEST_F(RaceRunnerTest, ALostRaceStoresNoPointsAndKeepsTheRace) {
    // Seeded before the race starts. The 35 is not zero, so the 0 expected later shows that the
    // loss cleared it, while the 80 must come through unchanged.
    platform.database->SetInt("cl", 2);
    platform.database->SetInt("cs", 35);
    platform.database->SetInt("bs", 80);
    bool pushed = false;
    const nlohmann::json result = PlayOneAttempt(2, [&](CarController& car) {
        // The flag limits the push to a single frame, and the check after the race proves that the
        // loss was not reached without it.
        if (car.isActive && !pushed && car.speed > 4.0f) {
            PushOff(car);
            pushed = true;
        }
    });
    EXPECT_TRUE(pushed);
    EXPECT_EQ(result["result"], "lost");
    EXPECT_EQ(result["fell"], true);
    EXPECT_EQ(Saved("cl"), 2);
    EXPECT_EQ(Saved("cs"), 0);
    EXPECT_EQ(Saved("bs"), 80);
}

// With auto-respawn the first fall after a checkpoint brings the car back there once; a second fall
// ends the race.
struct RespawnCase {
    int falls;
    const char* result;
    bool fell;
};

// Uses WithParamInterface because RaceRunnerTest already derives from ::testing::Test;
// TestWithParam would bring in a second copy of that base.
class AutoRespawnTest : public RaceRunnerTest, public ::testing::WithParamInterface<RespawnCase> {};

TEST_P(AutoRespawnTest, BringsTheCarBackToItsCheckpointOnce) {
    const RespawnCase c = GetParam();
    game.Launch().cohort = "none";
    ASSERT_FALSE(game.Launch().overrides.Add("AUTO_RESPAWN=true"));
    int pushes = 0;
    bool wasActive = false;
    float activeSince = 0;
    glm::vec3 checkpoint(0);
    glm::vec3 respawnedAt(0);
    bool respawned = false;
    const nlohmann::json result = PlayOneAttempt(11, [&](CarController& car) {
        const float now = Engine::Time::time();
        // A change from inactive to active is the start of the race while nothing has been pushed,
        // and the return to the checkpoint after the first push.
        if (car.isActive && !wasActive) {
            activeSince = now;
            if (pushes > 0) {
                respawned = true;
                respawnedAt = car.GetTransform().Position();
            }
        }
        wasActive = car.isActive;
        // Over the edge once past the first checkpoint, and again a second after coming back.
        const bool due = pushes == 0 ? car.lastCheckpoint == 1 : respawned && now - activeSince > 1.0f;
        // With two falls the first push comes at checkpoint 1 and the second more than a second
        // after the return; the report must still count one respawn.
        if (car.isActive && pushes < c.falls && due) {
            checkpoint = Core::Managers::World()->Track->GetStartPosition(0, 1, true, false)[0];
            PushOff(car);
            pushes++;
        }
    });
    EXPECT_EQ(pushes, c.falls);
    EXPECT_EQ(result["result"], c.result);
    EXPECT_EQ(result["fell"], c.fell);
    EXPECT_EQ(result["respawned"], 1);
    EXPECT_LT(glm::distance(respawnedAt, checkpoint), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Falls, AutoRespawnTest,
                         ::testing::Values(RespawnCase{1, "won", false}, RespawnCase{2, "lost", true}),
                         [](const auto& info) { return std::to_string(info.param.falls) + "Falls"; });

}  // namespace
