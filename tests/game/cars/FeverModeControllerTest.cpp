/*
 * Feeds a single FeverModeController one UpdateScores call per step and checks its meter, drain
 * and boost. The scene is not stepped, so the number of calls is the only clock. Meter and drain
 * build up from call to call, which makes the step counts in each test matter.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/cars/FeverModeController.h"
#include "support/game/FakePlatform.h"

using GamePlay::Cars::FeverModeController;

namespace {

class FeverModeControllerTest : public ::testing::Test {
protected:
    FeverModeControllerTest() { fever.ResetParams(true); }
    // Returns the boost of the last step only; with n at 0 it is 0.
    float Steps(int n, float drift) {
        float boost = 0;
        for (int i = 0; i < n; ++i) {
            boost = fever.UpdateScores(drift);
        }
        return boost;
    }
    TestSupport::FakePlatform platform;
    Engine::Scene scene;
    // This has to stay below scene, since members are initialised in the order they are declared
    // and the object is created in it.
    FeverModeController& fever = scene.CreateObject("car").AddComponent<FeverModeController>();
};

TEST_F(FeverModeControllerTest, NoSteeringNeverFillsTheMeter) {
    EXPECT_FLOAT_EQ(Steps(500, 0), 0);
    EXPECT_LE(fever.currentScores, 0) << "the drain keeps an idle meter at or just below empty";
    EXPECT_FALSE(fever.isFever);
}

TEST_F(FeverModeControllerTest, FullDriftingStartsFeverAtTheThresholdAndBoosts) {
    // Gains 1 and drains 0.05 per step: 80 after about 85 steps.
    Steps(84, 1);
    // 84 steps at a net 0.95 make 79.8, just short of 80; the next one crosses it. Running two
    // more leaves a step of slack for rounding, and the tolerance of 1.5 on the meter absorbs that
    // extra step.
    EXPECT_FALSE(fever.isFever);
    Steps(2, 1);
    ASSERT_TRUE(fever.isFever);
    EXPECT_NEAR(fever.currentScores, 52, 1.5f) << "the meter drops to 52 when fever starts";
    EXPECT_NEAR(fever.feverResistance, 0.67f, 0.02f) << "and the drain jumps by 0.62";
    EXPECT_GT(Steps(30, 1), 0.0f);
    EXPECT_LE(fever.feverValue, 1.2f);
}

TEST_F(FeverModeControllerTest, QuickSecondRestartPinsTheDrain) {
    Steps(86, 1);
    ASSERT_TRUE(fever.isFever);
    fever.StartFever();  // fever comes back before the drain settled
    fever.StartFever();
    EXPECT_FLOAT_EQ(fever.feverResistance, 1.25f);
    EXPECT_GE(fever.fastFeverCount, 2);
}

TEST_F(FeverModeControllerTest, PerfectDriftAddsAndResetsTheDrain) {
    Steps(86, 1);
    fever.AddScores(100);
    EXPECT_FLOAT_EQ(fever.feverResistance, FeverModeController::defaultResistance);
    EXPECT_EQ(fever.fastFeverCount, 0);
    fever.UpdateScores(0);
    EXPECT_TRUE(fever.isFever) << "capped at 80 on the next step, which re-triggers fever";
}

TEST_F(FeverModeControllerTest, OpponentShareOfTheBoost) {
    // The scale may differ with each reset, so one try could land in the range by luck.
    for (int i = 0; i < 50; ++i) {
        fever.ResetParams(false);
        EXPECT_GE(fever.feverScale, 0.25f);
        EXPECT_LE(fever.feverScale, 0.39f);
    }
    // The scale of the last reset still applies, so the boost stays within 1.2 * 0.39 = 0.468.
    EXPECT_LE(Steps(400, 1), 1.2f * 0.39f + 1e-4f);
}

}  // namespace
