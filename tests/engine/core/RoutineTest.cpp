/*
 * Checks coroutine routines that a component starts and the scene resumes as its frames advance. A
 * routine runs at once up to its first wait and then goes on in a later frame, when its wait is
 * over. Its life is tied to its owner: destroying or deactivating the owner ends it. Steps are 0.1
 * s by default, so a wait is counted in frames.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace Engine;

namespace {

class Host : public Component {};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override { Time::Reset(); }
    void RunFrames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) {
            scene.Step(dt);
        }
    }
    Scene scene;
    // Initialised from scene, so it has to be declared after it.
    Host& host = scene.CreateObject("host").AddComponent<Host>();
};

// Holds a reference to the vector, which must outlive the routine. One entry means waiting, two
// mean finished.
Routine Mark(std::vector<float>& at, RoutineWait wait) {
    at.push_back(Time::time());
    co_await wait;
    at.push_back(Time::time());
}

TEST_F(RoutineTest, ScaledWaitFollowsTimeScaleAndRealtimeWaitDoesNot) {
    Time::SetTimeScale(2.0f);
    std::vector<float> scaled, real;
    host.StartRoutine(Mark(scaled, Wait(1.0f)));
    host.StartRoutine(Mark(real, WaitRealtime(1.0f)));
    ASSERT_EQ(scaled.size(), 1u) << "runs at once up to its first wait";
    RunFrames(5);  // 0.5 s real, 1.0 s scaled
    EXPECT_EQ(scaled.size(), 2u);
    EXPECT_EQ(real.size(), 1u);
    // Eleven frames make 1.1 s of real time, one frame more than needed, so rounding in the summed
    // time cannot decide the result.
    RunFrames(6);
    EXPECT_EQ(real.size(), 2u);
    EXPECT_GE(Time::unscaledTime(), 1.0f);
}

TEST_F(RoutineTest, NextFrameNeverResumesInTheFrameItWasArmed) {
    std::vector<float> at;
    host.StartRoutine(Mark(at, NextFrame()));
    scene.Step(0.1f);
    EXPECT_EQ(at.size(), 2u);
    EXPECT_FLOAT_EQ(at[1], 0.1f);
}

TEST_F(RoutineTest, RoutineOfDestroyedOwnerNeverResumes) {
    bool resumed = false;
    // A coroutine lambda's captures live in the lambda object, not in the coroutine, so it is kept
    // in a named local while the routine may run.
    auto body = [&]() -> Routine {
        co_await Wait(0.2f);
        resumed = true;
    };
    host.StartRoutine(body());
    scene.Destroy(host.GetSceneObject());
    RunFrames(5);
    EXPECT_FALSE(resumed);
    EXPECT_EQ(scene.Routines().Count(), 0u);
}

TEST_F(RoutineTest, RoutineStopsWhenOwnerIsDeactivated) {
    int steps = 0;
    auto body = [&]() -> Routine {
        for (;;) {
            ++steps;
            co_await NextFrame();
        }
    };
    host.StartRoutine(body());
    RunFrames(3);
    host.GetSceneObject().SetActive(false);
    const int before = steps;
    RunFrames(3);
    host.GetSceneObject().SetActive(true);
    RunFrames(3);
    // Deactivation ends the routine for good; activating the owner again does not resume it.
    EXPECT_EQ(steps, before);
}

// The child's 0.25 s wait holds the parent up as well, so 3 is added only after the child has
// added 2.
TEST_F(RoutineTest, AwaitingAChildRunsItToItsEndFirst) {
    std::vector<int> order;
    auto child = [&]() -> Routine {
        order.push_back(1);
        co_await Wait(0.25f);
        order.push_back(2);
    };
    auto parent = [&]() -> Routine {
        co_await child();
        order.push_back(3);
    };
    host.StartRoutine(parent());
    RunFrames(6);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

}  // namespace
