/*
 * Steps a small scene holding an FxController at 60 frames per real second and checks what slow
 * motion does to the global time scale and physics step. Both values are static in Engine::Time
 * and outlive a test, which is why SetUp puts the defaults back before each one. Expected values
 * are computed from the controller's own curve and constants, so tuning a curve does not break the
 * sampling test. The remaining tests read the captured log and the coin particle emitter.
 */
#include "game/camera/FxController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/scene/ParticleEmitter.h"
#include "game/core/Constants.h"
#include "support/game/FakePlatform.h"

namespace {

using GamePlay::Camera::FxController;

constexpr float FRAME = 1.0f / 60.0f;
constexpr float PLAY_SCALE = Core::Constants::PLAY_TIME_SCALE;
constexpr float PLAY_STEP = Core::Constants::PHYSICS_STEP;

// Counts physics steps.
class StepCounter : public Engine::Component {
public:
    int steps = 0;
    void FixedUpdate() override { steps++; }
};

class FxControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetSink([this](std::string_view line) { log.emplace_back(line); });
        Engine::SceneObject& object = scene.CreateObject("Fx");
        fx = &object.AddComponent<FxController>();
        fx->SlowmoCurves = FxController::DefaultSlowmoCurves();
        counter = &object.AddComponent<StepCounter>();
        FxController::SetDefaultTimeScale();
    }
    // The sink from SetUp captures this fixture, so it has to be replaced before the fixture and
    // its log are destroyed.
    void TearDown() override { Engine::Log::SetSink({}); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            scene.Step(FRAME);
        }
    }

    TestSupport::FakePlatform platform;
    Engine::Scene scene;
    FxController* fx = nullptr;
    StepCounter* counter = nullptr;
    std::vector<std::string> log;
};

TEST_F(FxControllerTest, DefaultCurvesAreSlowMotionsThatEndAtFullSpeed) {
    const auto curves = FxController::DefaultSlowmoCurves();
    // The loop below indexes up to 2, so a shorter list must stop the test here.
    ASSERT_GE(curves.size(), 3u);
    for (size_t id = 1; id <= 2; ++id) {
        float lowest = 1.0f;
        for (int i = 0; i <= 1000; ++i) {
            const float v = curves[id].Evaluate(static_cast<float>(i) / 1000.0f);
            EXPECT_GT(v, 0.0f);
            EXPECT_LE(v, 1.0f);
            lowest = std::min(lowest, v);
        }
        EXPECT_LT(lowest, 0.5f) << "curve " << id << " slows time noticeably";
        EXPECT_FLOAT_EQ(curves[id].Evaluate(1.0f), 1.0f) << "curve " << id << " ends without a jump";
    }
}

// The platform finish's slow motion sampled over real time: the time scale follows the curve and the
// physics step shrinks with it; after 2.5 real seconds both are back to normal.
TEST_F(FxControllerTest, TimeScaleAndStepFollowTheCurveOverRealTime) {
    const Engine::Curve& curve = fx->SlowmoCurves[FxController::PLATFORM_SLOWMO_CURVE];
    fx->FinishSlowMotion();
    int done = 0;
    // These are running totals, so each turn steps only the difference: 1, 14, 15, 30 and so on.
    // The last sample, 149 frames or about 2.483 s, is the last one short of the 2.5 s end.
    for (int frames : {1, 15, 30, 60, 90, 120, 149}) {
        Frames(frames - done);
        done = frames;
        const float percent = static_cast<float>(frames) * FRAME / FxController::PLATFORM_SLOWMO_DURATION;
        const float scale = curve.Evaluate(percent) * PLAY_SCALE;
        EXPECT_NEAR(Engine::Time::timeScale(), scale, 1e-4f) << "after " << frames << " frames";
        EXPECT_NEAR(Engine::Time::fixedDeltaTime(), scale * PLAY_STEP, 1e-6f)
            << "after " << frames << " frames";
    }
    // Frame 150 falls right on 2.5 s, where rounding could decide either way; frame 151 is clearly
    // past it.
    Frames(2);
    EXPECT_FALSE(fx->IsSlowMotion());
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), PLAY_SCALE);
    EXPECT_FLOAT_EQ(Engine::Time::fixedDeltaTime(), PLAY_STEP);
}

TEST_F(FxControllerTest, PhysicsKeepsFiftyStepsPerRealSecondInSlowMotion) {
    fx->FinishSlowMotion();
    // Counting starts half a second in and stops at 1.5 s, so the measured second lies wholly
    // inside the slow motion.
    Frames(30);
    const int before = counter->steps;
    Frames(60);
    // The scale cancels out: a real second holds scale game seconds, and a step lasts scale *
    // PLAY_STEP, leaving 1 / PLAY_STEP steps, which is 50 for a step of 0.02. The tolerance of one
    // covers where the step boundaries fall.
    EXPECT_NEAR(counter->steps - before, 50, 1);
}

TEST_F(FxControllerTest, EndsOnRealTimeEvenWhenGameTimeNearlyStops) {
    // A flat curve keeps game time at a twentieth of its usual pace to the very end, so a timer
    // that counted game time would still be far from 2.7 s when the test expects it to be over.
    fx->SlowmoCurves[2] = Engine::Curve::Linear(std::vector<glm::vec2>{{0.0f, 0.05f}, {1.0f, 0.05f}});
    fx->FinishSlowMotion(2.7f, 2);
    Frames(60);
    EXPECT_NEAR(Engine::Time::timeScale(), 0.05f * PLAY_SCALE, 1e-5f);
    // Together with the first 60 this makes 163 frames, about 2.717 s, one frame past the 2.7 s
    // duration.
    Frames(103);
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), PLAY_SCALE);
    EXPECT_FLOAT_EQ(Engine::Time::fixedDeltaTime(), PLAY_STEP);
}

TEST_F(FxControllerTest, CurveAtZeroNeverStopsTime) {
    // The curve is zero everywhere, so the positive results can only come from a lower bound
    // inside UpdateSlowMotion, whichever point it samples.
    FxController::UpdateSlowMotion(0.5f,
                                   Engine::Curve::Linear(std::vector<glm::vec2>{{0.0f, 0.0f}, {1.0f, 0.0f}}));
    EXPECT_GT(Engine::Time::timeScale(), 0.0f);
    EXPECT_GT(Engine::Time::fixedDeltaTime(), 0.0f);
}

TEST_F(FxControllerTest, MissingCurveIsReportedAndTimeRunsOn) {
    // Index 7 has to stay outside the default curves for this case to mean anything.
    fx->FinishSlowMotion(2.7f, 7);
    Frames(30);
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), PLAY_SCALE);
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.back().find("no slow-motion curve 7"), std::string::npos) << log.back();
}

TEST_F(FxControllerTest, CoinBurstPlaysWhereEachCoinWas) {
    Engine::SceneObject& sparks = scene.CreateObject("CoinCollectPs");
    auto& ps = sparks.AddComponent<Engine::ParticleEmitter>();
    fx->CoinCollectPs = &ps;
    fx->CollectCoin({1.0f, 2.0f, 3.0f});
    EXPECT_EQ(sparks.GetTransform().Position(), glm::vec3(1.0f, 2.0f, 3.0f));
    // Taking the burst between the two coins keeps their counts apart, so each coin is seen to
    // bring a full burst from the one emitter that is moved around.
    EXPECT_EQ(ps.TakeBurst(), FxController::COIN_BURST);
    fx->CollectCoin({4.0f, 5.0f, 6.0f});
    EXPECT_EQ(sparks.GetTransform().Position(), glm::vec3(4.0f, 5.0f, 6.0f));
    EXPECT_EQ(ps.TakeBurst(), FxController::COIN_BURST);
}

}  // namespace
