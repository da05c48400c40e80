/*
 * Checks how bots choose their speed and how steering picks and follows a target. The OpponentAI
 * tests set the difficulty on a ScoreManager, let SetupAI draw its random tuning, then feed race
 * progress to the speed adjustment. The TargetSteering tests need no bot: they give positions and
 * directions straight to the steering object, whose target and angle carry over from call to call.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/cars/CarController.h"
#include "game/cars/OpponentAI.h"
#include "game/cars/TargetSteering.h"
#include "game/core/Managers.h"
#include "game/score/ScoreManager.h"
#include "game/track/TrackSplines.h"
#include "support/game/FakePlatform.h"

using GamePlay::Cars::OpponentAI;
using GamePlay::Cars::TargetSteering;

namespace {

class OpponentAITest : public ::testing::Test {
protected:
    OpponentAITest() {
        Engine::SceneObject& managers = scene.CreateObject("Managers");
        score = &managers.AddComponent<GamePlay::ScoreManager>();
        managers.AddComponent<Core::Managers>();
        Engine::SceneObject& car = scene.CreateObject("Bot");
        car.AddComponent<GamePlay::Cars::CarController>();
        ai = &car.AddComponent<OpponentAI>();
    }
    // Declared before the scene, so the platform is destroyed after the scene and its components.
    TestSupport::FakePlatform platform;
    Engine::Scene scene;
    GamePlay::ScoreManager* score = nullptr;
    OpponentAI* ai = nullptr;
};

TEST_F(OpponentAITest, TuningRangesFollowTheDifficulty) {
    struct Case {
        float difficulty;
        float low;
        float high;
    };
    // The range moves up by 0.03 between difficulty 0 and 0.25, and is the same at 1, so the rise
    // is complete by 0.25.
    for (const Case& c : {Case{0, 0.93f, 0.99f}, Case{0.25f, 0.96f, 1.02f}, Case{1, 0.96f, 1.02f}}) {
        score->globalDifficulty = c.difficulty;
        // SetupAI draws at random, so it is repeated to sample each range; the small tolerance
        // absorbs float rounding at the ends.
        for (int i = 0; i < 100; ++i) {
            ai->SetupAI(0);
            EXPECT_GE(ai->defaultSpeedScale, c.low - 1e-6f);
            EXPECT_LE(ai->defaultSpeedScale, c.high + 1e-6f);
            EXPECT_GE(ai->steering.MAX_ANGLE, 56.0f);
            EXPECT_LE(ai->steering.MAX_ANGLE, 69.0f);
            EXPECT_TRUE(ai->steering.TARGET_POINT_SHIFT == 2 || ai->steering.TARGET_POINT_SHIFT == 3);
            EXPECT_GE(ai->helperScale, 0.1f);
        }
    }
}

TEST_F(OpponentAITest, RubberBandPullsTowardsThePlayer) {
    ai->SetupAI(0);
    // Replaces the random helper strength with 1, so the expected limits can be written as plain
    // numbers.
    ai->helperScale = 1;
    const float base = ai->defaultSpeedScale;
    ai->steering.TargetPoint.trackPercent = 0.2f;
    // Each call moves speedScale only part of the way, so many are needed to settle at base + 0.8.
    for (int i = 0; i < 2000; ++i) {
        ai->UpdatePlayerRaceData(0.7f, 1);  // the player leads by half the track
    }
    EXPECT_NEAR(ai->speedScale, base + 0.8f, 1e-3f);
    // Put back to the base, or the level case would start from the boosted speed left by the loop.
    ai->speedScale = base;
    ai->steering.TargetPoint.trackPercent = 0.5f;
    ai->UpdatePlayerRaceData(0.5f, 1);
    EXPECT_FLOAT_EQ(ai->speedScale, base) << "level with the player keeps the base";
    ai->steering.TargetPoint.trackPercent = 0.9f;
    for (int i = 0; i < 2000; ++i) {
        ai->UpdatePlayerRaceData(0.1f, 1);
    }
    // The bot leads by 0.8 of the track, and the slowdown is 0.8 * 0.3 = 0.24, much weaker than
    // the 0.8 gained when behind.
    EXPECT_NEAR(ai->speedScale, base - 0.8f * 0.3f, 1e-3f) << "a bot ahead slows by at most 0.24 x helper";
}

TEST(TargetSteeringTest, SteeringEasesTowardsTheTarget) {
    TargetSteering steering;
    steering.MAX_ANGLE = 60;
    steering.TARGET_ANGLE_SPEED = 0.015f;
    steering.TargetPoint.position = {0, 0, 10};
    EXPECT_FLOAT_EQ(steering.Steer({0, 0, 0}, {0, 0, 1}), 0) << "straight ahead stays at 0";
    steering.TargetPoint.position = {10, 0, 0};  // 90 degrees to the right: full steering
    float first = steering.Steer({0, 0, 0}, {0, 0, 1});
    // The 90 degree error exceeds MAX_ANGLE, so the wanted steering is the full -1. The first step
    // covers only 0.015 * 8 = 0.12 of it, giving -0.12.
    EXPECT_FLOAT_EQ(first, 0.015f * (2.5f + 4.5f + 1) * -1);
    for (int i = 0; i < 200; ++i) {
        steering.Steer({0, 0, 0}, {0, 0, 1});
    }
    EXPECT_NEAR(steering.targetAngle, -1, 1e-3f) << "right of the motion is negative, the car turns right";
}

// A car that took a shortcut flies on past its target: it keeps heading for the first point ahead
// of it, and once down it picks its target afresh instead of turning back.
TEST(TargetSteeringTest, ShortcutTargetsBehindTheCarGiveWayAndLandingStartsAfresh) {
    TestSupport::FakePlatform platform;
    Engine::Scene scene;
    auto& track = scene.CreateObject("Track").AddComponent<GamePlay::Track::TrackSplines>();
    // Points 0 to 9 form an upper road along z, and points 10 to 19 a parallel one 50 lower. Index
    // 10 + k therefore lies right below index k, which gives the shortcut somewhere to lead.
    for (int i = 0; i < 10; ++i) {
        track.TrackPoints.emplace_back(0, 0, 10 * i);
    }
    for (int i = 0; i < 10; ++i) {
        track.TrackPoints.emplace_back(0, -50, 10 * i);
    }
    TargetSteering steering;
    steering.TARGET_POINT_SHIFT = 2;
    steering.CAR_DIRECTION_SCALE = 30;
    steering.UpdateTarget({0, 0, 20}, {0, 0, 1}, track, true);
    ASSERT_TRUE(steering.TargetPoint.useShortcut);
    ASSERT_EQ(steering.TargetPoint.pointId, 18);  // (0, -50, 80)

    // At z 85 the car has passed point 18 at z 80, and point 19 at z 90 is the first one ahead.
    steering.UpdateTarget({0, -30, 85}, {0, 0, 1}, track, false);
    EXPECT_EQ(steering.TargetPoint.pointId, 19) << "point 18 is behind the falling car";

    steering.OnLanded();
    // The look-ahead is z 70 + 30 = 100, nearest to point 19; the shift of 2 would give 21, beyond
    // the last index.
    steering.UpdateTarget({0, -50, 70}, {0, 0, 1}, track, false);
    EXPECT_FALSE(steering.onShortcut);
    EXPECT_EQ(steering.TargetPoint.pointId, 19) << "nearest to the look-ahead, plus the shift, clamped";

    TargetSteering plain;
    plain.TargetPoint.pointId = 3;
    plain.UpdateTarget({0, 0, 60}, {0, 0, 1}, track, false);
    EXPECT_EQ(plain.TargetPoint.pointId, 3) << "without a shortcut a passed target is left alone";
}

}  // namespace
