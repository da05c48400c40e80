/*
 * Follows a single tween through its life: delay, start, movement, loops, completion, killing and
 * the loss of its owner. The fixture's value is animated through lambdas and each setter call is
 * counted, so a test can tell a write of the same value from no write. Time moves only through Run
 * or a direct Update, so nothing happens between the calls. Handles serve to kill a tween and to
 * ask whether it still runs.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/TweenManager.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace Engine {
namespace {

// Steps are powers of two so that time adds up exactly and boundaries land where expected.
constexpr float STEP = 0.125f;

class TweenTest : public ::testing::Test {
protected:
    // The loop always counts in STEP, whatever is passed to Update. Run(0.5f, 0.0f, STEP)
    // therefore makes four updates in which only real time advances.
    void Run(float seconds, float scaledDt = STEP, float unscaledDt = STEP) {
        for (float t = 0.0f; t < seconds; t += STEP) {
            tweens.Update(scaledDt, unscaledDt);
        }
    }

    // Only the end is given; the start is whatever the value holds when the tween begins.
    Tween& Linear(float end, float duration) {
        return tweens
            .To<float>([this] { return value; },
                       [this](float v) {
                           value = v;
                           writes++;
                       },
                       end, duration)
            .SetEase(EaseType::Linear);
    }

    TweenManager tweens;
    float value = 0.0f;
    int writes = 0;
};

TEST_F(TweenTest, MovesFromTheStartValueToTheEnd) {
    Linear(10.0f, 1.0f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(value, 5.0f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(value, 10.0f);
}

TEST_F(TweenTest, NothingMovesBeforeTheFirstUpdate) {
    Linear(10.0f, 1.0f);
    // Creating a tween must not call its setter.
    EXPECT_EQ(writes, 0);
}

TEST_F(TweenTest, DelayIsHonouredAndTheStartValueIsReadAfterIt) {
    bool started = false;
    Linear(10.0f, 1.0f).SetDelay(0.5f).OnStart([&] { started = true; });
    Run(0.375f);
    EXPECT_FALSE(started);
    EXPECT_EQ(writes, 0);
    value = 6.0f;  // changed while waiting: this is the start
    // The first 0.125 s ends the delay and the next 0.5 s covers half the way from 6 to 10, giving
    // 8. A start read at creation would give 5.
    Run(0.125f + 0.5f);
    EXPECT_TRUE(started);
    EXPECT_FLOAT_EQ(value, 8.0f);
}

TEST_F(TweenTest, ScaledTimeStopsWithTheTimeScaleUnscaledDoesNot) {
    float unscaled = 0.0f;
    Linear(10.0f, 1.0f);
    tweens
        .FromTo<float>(
            0.0f, 10.0f, [&](float v) { unscaled = v; }, 1.0f)
        .SetEase(EaseType::Linear)
        .SetUnscaled();
    Run(0.5f, 0.0f, STEP);
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_FLOAT_EQ(unscaled, 5.0f);
}

TEST_F(TweenTest, CompleteFiresOnceAfterTheFinalValueIsWritten) {
    int completions = 0;
    float valueAtCompletion = -1.0f;
    TweenHandle handle = Linear(3.0f, 0.5f).OnComplete([&] {
        completions++;
        // Copied inside the callback, since a look at the value after Run could not tell whether
        // the final write came before or after the completion.
        valueAtCompletion = value;
    });
    Run(2.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(valueAtCompletion, 3.0f);
    EXPECT_FALSE(handle.IsActive());
    // The tween is already finished, so completing it through the old handle must not fire the
    // callback again.
    handle.Kill(true);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, KillStopsWithoutCompletion) {
    int completions = 0;
    TweenHandle handle = Linear(10.0f, 1.0f).OnComplete([&] { completions++; });
    Run(0.25f);
    handle.Kill();
    const int writesAtKill = writes;
    Run(2.0f);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(writes, writesAtKill);
    EXPECT_FALSE(handle.IsActive());
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndFiresOnce) {
    int completions = 0;
    bool started = false;
    TweenHandle handle = Linear(10.0f, 1.0f).SetDelay(5.0f).OnStart([&] { started = true; }).OnComplete([&] {
        completions++;
    });
    // The 5 s delay has not begun to run out. Completing skips it, but still fires OnStart and
    // writes the end value.
    handle.Kill(true);
    EXPECT_TRUE(started);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_EQ(completions, 1);
    handle.Kill(true);
    Run(1.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, EmptyAndStaleHandlesAreHarmless) {
    TweenHandle empty;
    EXPECT_FALSE(empty.IsActive());
    empty.Kill(true);
    TweenHandle stale;
    {
        // The manager is destroyed at the end of this scope while the handle lives on; the handle
        // must notice that and do nothing afterwards.
        TweenManager shortLived;
        stale = shortLived.DelayedCall(1.0f, [] {});
        EXPECT_TRUE(stale.IsActive());
    }
    EXPECT_FALSE(stale.IsActive());
    stale.Kill(true);
}

TEST_F(TweenTest, IntTweenRoundsToNearest) {
    int counter = -1;
    tweens
        .FromTo<int>(
            0, 10, [&](int v) { counter = v; }, 1.0f)
        .SetEase(EaseType::Linear);
    std::vector<int> seen;
    for (int i = 0; i < 8; ++i) {
        tweens.Update(STEP, STEP);
        seen.push_back(counter);
    }
    // Halves go up: 2.5 becomes 3 and 7.5 becomes 8. Cutting off the fraction would give 1, 2, 3,
    // 5, 6, 7, 8, 10.
    EXPECT_EQ(seen, (std::vector<int>{1, 3, 4, 5, 6, 8, 9, 10}));  // 1.25, 2.5, 3.75, ...
}

TEST_F(TweenTest, VectorAndColourTweensInterpolateEveryComponent) {
    glm::vec4 colour(0.0f);
    glm::vec3 position(2.0f, 0.0f, -2.0f);
    tweens
        .FromTo(
            glm::vec4(0, 0, 0, 1), glm::vec4(1, 0.5f, 0.25f, 0), [&](glm::vec4 c) { colour = c; }, 1.0f)
        .SetEase(EaseType::Linear);
    tweens
        .To<glm::vec3>([&] { return position; }, [&](glm::vec3 p) { position = p; }, glm::vec3(4, 2, 2), 1.0f)
        .SetEase(EaseType::Linear);
    Run(0.5f);
    // Exact comparison works because these halves have exact binary values. Alpha falls while the
    // other channels rise, so mixed-up components would show.
    EXPECT_EQ(colour, glm::vec4(0.5f, 0.25f, 0.125f, 0.5f));
    EXPECT_EQ(position, glm::vec3(3, 1, 0));
}

TEST_F(TweenTest, ZeroDurationCompletesOnTheFirstUpdate) {
    bool completed = false;
    Linear(7.0f, 0.0f).OnComplete([&] { completed = true; });
    // There is no duration to cover, so a single update has to write the end value and complete.
    tweens.Update(STEP, STEP);
    EXPECT_FLOAT_EQ(value, 7.0f);
    EXPECT_TRUE(completed);
}

// One run of a looping tween: how long to play it, the value expected then and whether the manager
// should still hold it. A loop count of -1 never ends.
struct LoopCase {
    int loops;
    LoopType type;
    float time;
    float expected;
    bool active;
};

// Joins the fixture with a parameter, so each case gets a fresh manager and value.
class TweenLoops : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, ValueFollowsThePasses) {
    const LoopCase& c = GetParam();
    Linear(8.0f, 1.0f).SetLoops(c.loops, c.type);
    Run(c.time);
    EXPECT_FLOAT_EQ(value, c.expected);
    EXPECT_EQ(tweens.Count(), c.active ? 1 : 0);
}

// Each pass covers 0 to 8 in 1 s. At 1.25 s Restart is a quarter into its second pass, at 2, while
// Yoyo is on the way back from 8, at 6. Two Yoyo passes end at 0 and three at 8. After 101.25 s an
// odd number of passes is complete, so Yoyo is going back again.
INSTANTIATE_TEST_SUITE_P(RestartAndYoyo, TweenLoops,
                         ::testing::Values(LoopCase{2, LoopType::Restart, 1.25f, 2.0f, true},
                                           LoopCase{2, LoopType::Restart, 3.0f, 8.0f, false},
                                           LoopCase{2, LoopType::Yoyo, 1.25f, 6.0f, true},
                                           LoopCase{2, LoopType::Yoyo, 3.0f, 0.0f, false},
                                           LoopCase{3, LoopType::Yoyo, 4.0f, 8.0f, false},
                                           LoopCase{-1, LoopType::Restart, 100.5f, 4.0f, true},
                                           LoopCase{-1, LoopType::Yoyo, 101.25f, 6.0f, true}));

TEST_F(TweenTest, YoyoEasesTheWayBackAlongTheSameCurve) {
    Linear(1.0f, 1.0f).SetEase(EaseType::InQuad).SetLoops(2, LoopType::Yoyo);
    Run(1.25f);
    // A quarter into the way back the curve is read at 0.75, and 0.75 squared is 0.5625. Easing
    // the return as a movement of its own would give 0.9375.
    EXPECT_FLOAT_EQ(value, 0.5625f);  // InQuad(0.75)
}

TEST_F(TweenTest, LifetimeGuardStopsWritesOnceTheOwnerIsGone) {
    auto owner = std::make_shared<int>(0);
    bool completed = false;
    // The setter captures a raw pointer on purpose: a captured shared_ptr would keep the owner
    // alive, and the guard would never expire.
    TweenHandle handle = tweens
                             .To<float>([&] { return value; },
                                        [&, raw = owner.get()](float v) {
                                            *raw = 1;  // would be a use-after-free without the guard
                                            value = v;
                                        },
                                        10.0f, 1.0f)
                             .SetLifetime(owner)
                             .OnComplete([&] { completed = true; });
    Run(0.25f);
    const float valueAtRelease = value;
    owner.reset();
    Run(2.0f);
    EXPECT_FLOAT_EQ(value, valueAtRelease);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(handle.IsActive());
}

TEST_F(TweenTest, ExpiredGuardAlsoBlocksKillWithComplete) {
    auto owner = std::make_shared<int>(0);
    bool completed = false;
    TweenHandle handle = Linear(10.0f, 1.0f).SetLifetime(owner).OnComplete([&] { completed = true; });
    owner.reset();
    // No update runs after the owner is released, so Kill itself has to check the guard before it
    // writes the end or calls back.
    handle.Kill(true);
    EXPECT_FALSE(completed);
    EXPECT_EQ(writes, 0);
}

}  // namespace
}  // namespace Engine
