/*
 * Checks that a pause freezes scaled time and fixed steps while real-time waits run on and the
 * time scale survives. The fixture steps a scene in 0.1 s frames, a component counts the fixed
 * steps, and two routines raise flags when their waits end. Time is reached through static calls,
 * so it is reset before and after each test to keep a pause or scale from leaking.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace Engine;

namespace {

class StepCounter : public Component {
public:
    void FixedUpdate() override { steps++; }
    int steps = 0;
};

class TimePauseTest : public ::testing::Test {
protected:
    void SetUp() override { Time::Reset(); }
    void TearDown() override { Time::Reset(); }
    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) {
            scene.Step(0.1f);
        }
    }
    Scene scene;
    StepCounter& counter = scene.CreateObject("counter").AddComponent<StepCounter>();
};

Routine Resumes(bool& resumed, RoutineWait wait) {
    co_await wait;
    resumed = true;
}

TEST_F(TimePauseTest, PausedFramesStepNothingAndLetScaledWaitsWaitButNotRealtimeOnes) {
    Time::SetTimeScale(0.5f);
    RunFrames(1);
    const int steps = counter.steps;
    const float time = Time::time();
    bool scaled = false;
    bool real = false;
    counter.StartRoutine(Resumes(scaled, Wait(0.2f)));
    counter.StartRoutine(Resumes(real, WaitRealtime(0.2f)));

    Time::SetPaused(true);
    RunFrames(30);
    EXPECT_EQ(counter.steps, steps) << "no physics step while paused";
    EXPECT_FLOAT_EQ(Time::time(), time);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_FALSE(scaled);
    EXPECT_TRUE(real) << "a pause screen's own timers keep running";
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f) << "the slow motion is kept for the resume";

    Time::SetPaused(false);
    // Five frames of 0.1 s at scale 0.5 add 0.25 s, enough for the 0.2 s wait; the 3 s spent
    // paused must not count.
    RunFrames(5);
    EXPECT_TRUE(scaled);
    EXPECT_GT(counter.steps, steps);
    EXPECT_NEAR(Time::time(), time + 0.25f, 1e-4f) << "resumes from where it stopped, not by the time away";
}

}  // namespace
