/*
 * Checks how a TweenManager treats many tweens at once: killing by target, reusing finished
 * objects, delayed calls and changes made from callbacks in the middle of an update. Grow starts a
 * tween on a widget and tags it with the widget's address, which KillAll later matches. Run
 * advances scaled and real time together in fixed steps. The write counters show whether a setter
 * ran at all, even where the value would look the same.
 */
#include "engine/tween/TweenManager.h"

#include <vector>

#include <gtest/gtest.h>

namespace Engine {
namespace {

constexpr float STEP = 0.125f;

// Two animated objects; tweens use their addresses as targets, as UI code does.
struct Widget {
    float scale = 0.0f;
    int writes = 0;
};

class TweenManagerTest : public ::testing::Test {
protected:
    // The setter holds a reference to the widget, so the widget has to outlive its tweens. No ease
    // is set here, so a test that expects an exact value on the way must choose one.
    Tween& Grow(Widget& widget, float duration = 1.0f) {
        return tweens
            .To<float>([&widget] { return widget.scale; },
                       [&widget](float v) {
                           widget.scale = v;
                           widget.writes++;
                       },
                       1.0f, duration)
            .SetTarget(&widget);
    }

    void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += STEP) {
            tweens.Update(STEP, STEP);
        }
    }

    TweenManager tweens;
    Widget a;
    Widget b;
};

TEST_F(TweenManagerTest, KillAllStopsOnlyThatTargetsTweens) {
    Grow(a);
    // Still waiting for its delay when KillAll runs at 0.25 s, yet it belongs to the target and is
    // counted.
    Grow(a).SetDelay(0.5f);
    Grow(b);
    Run(0.25f);
    EXPECT_EQ(tweens.KillAll(&a), 2);
    const int writesOfA = a.writes;
    Run(2.0f);
    EXPECT_EQ(a.writes, writesOfA);
    EXPECT_FLOAT_EQ(b.scale, 1.0f);
}

// A finished tween's object is reused for the next one: a handle kept from the first use must neither
// see the new tween as its own nor stop it, and nothing of the first use (callbacks, delay) carries over.
TEST_F(TweenManagerTest, AReusedTweenIsNotItsEarlierUse) {
    int firstCompletions = 0;
    Tween& first = Grow(a, STEP).SetDelay(STEP).OnComplete([&] { firstCompletions++; });
    // The address identifies the object, while a handle identifies one use of it. That is why the
    // same address can come back below and the old handle still has to be dead.
    const Tween* firstObject = &first;
    const TweenHandle stale = first;
    Run(1.0f);
    ASSERT_EQ(firstCompletions, 1);
    Tween& second = Grow(b);
    ASSERT_EQ(&second, firstObject) << "the finished tween was not reused";
    const TweenHandle fresh = second;
    stale.Kill();
    EXPECT_FALSE(stale.IsActive());
    EXPECT_TRUE(fresh.IsActive());
    Run(STEP);
    EXPECT_GT(b.scale, 0.0f) << "the reused tween kept the delay of its earlier use";
    Run(2.0f);
    EXPECT_FLOAT_EQ(b.scale, 1.0f);
    EXPECT_EQ(firstCompletions, 1);
}

TEST_F(TweenManagerTest, KillAllWithCompleteFinishesThem) {
    int completions = 0;
    Grow(a).OnComplete([&] { completions++; });
    Grow(b).OnComplete([&] { completions++; });
    tweens.KillAll(&a, true);
    // The killed tween jumps to its end value; b's completion must not fire, so the count stays at
    // 1.
    EXPECT_FLOAT_EQ(a.scale, 1.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenManagerTest, TweenMayKillItselfFromItsOwnCallback) {
    // Declared on its own because the callback captures it by reference. It is filled in after
    // OnUpdate is registered but before the first update runs.
    TweenHandle self;
    self = Grow(a).OnUpdate([&] {
        if (a.scale > 0.2f) {
            self.Kill();
        }
    });
    Run(2.0f);
    EXPECT_LT(a.scale, 1.0f);
    EXPECT_FALSE(self.IsActive());
    EXPECT_EQ(tweens.Count(), 0);
}

TEST_F(TweenManagerTest, KillingATweenLaterInThePassStopsItThisFrame) {
    TweenHandle victim;
    // The victim is still an empty handle here; the reference lets the callback see the tween
    // assigned on the next line. Since a was created first, its callback runs before b's first
    // turn, and b is never written.
    Grow(a).OnUpdate([&] { victim.Kill(); });
    victim = Grow(b);
    Run(0.5f);
    EXPECT_EQ(b.writes, 0);
}

TEST_F(TweenManagerTest, TweensCreatedDuringUpdateStartWithTheNextUpdate) {
    Grow(a, 0.25f).OnComplete([&] { Grow(b).SetEase(EaseType::Linear); });
    tweens.Update(STEP, STEP);
    tweens.Update(STEP, STEP);  // a completes, b is created
    EXPECT_EQ(b.writes, 0);
    // The first update that b takes part in: one step of 0.125 s out of 1 s, linear, gives 0.125.
    // Joining the pass that created it would have written b one update earlier.
    tweens.Update(STEP, STEP);
    EXPECT_FLOAT_EQ(b.scale, 0.125f);
}

TEST_F(TweenManagerTest, CompletionMayRestartTheSameTarget) {
    // The usual chain: kill the target's tweens, then start the next step from the callback.
    int chained = 0;
    Grow(a, 0.25f).OnComplete([&] {
        // The tween whose completion is running belongs to this target too, so it is killed while
        // the manager is still busy with it. The new tween has no callback, which keeps the chain
        // at one link.
        tweens.KillAll(&a);
        chained++;
        Grow(a, 0.25f);
    });
    Run(1.0f);
    EXPECT_EQ(chained, 1);
    EXPECT_EQ(tweens.Count(), 0);
}

TEST_F(TweenManagerTest, KillWithCompleteFromInsideOnCompleteFiresNothingMore) {
    int completions = 0;
    TweenHandle handle;
    handle = Grow(a, 0.25f).OnComplete([&] {
        completions++;
        // The tween is already completing, so asking it to complete again must not call back into
        // this lambda.
        handle.Kill(true);
    });
    Run(1.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenManagerTest, DelayedCallFiresOnceAfterItsTime) {
    int scaledCalls = 0;
    int realCalls = 0;
    tweens.DelayedCall(0.5f, [&] { scaledCalls++; });
    // The last argument puts this call on real time. Scaled time stays at 0 in the next four
    // updates, so only this one can become due.
    tweens.DelayedCall(
        0.5f, [&] { realCalls++; }, true);
    for (int i = 0; i < 3; ++i) {
        tweens.Update(0.0f, STEP);
    }
    EXPECT_EQ(realCalls, 0);
    // The fourth real step reaches 0.5 s exactly; the three before it add up to 0.375.
    tweens.Update(0.0f, STEP);
    EXPECT_EQ(realCalls, 1);
    EXPECT_EQ(scaledCalls, 0);
    Run(2.0f);
    EXPECT_EQ(scaledCalls, 1);
    EXPECT_EQ(realCalls, 1);
}

TEST_F(TweenManagerTest, KillEverythingStopsEveryTween) {
    Grow(a);
    Grow(b);
    tweens.DelayedCall(1.0f, [] { FAIL() << "killed calls must not run"; });
    tweens.KillEverything();
    // The count drops at once, without waiting for another update.
    EXPECT_EQ(tweens.Count(), 0);
    Run(2.0f);
    EXPECT_EQ(a.writes + b.writes, 0);
}

TEST_F(TweenManagerTest, ManyTweensAllFinish) {
    // Sized before any tween exists: the lambdas keep references to the elements, and growing the
    // vector would leave them dangling.
    std::vector<float> values(20000, 0.0f);
    for (float& v : values) {
        tweens.To<float>([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 0.5f);
    }
    Run(0.5f);
    EXPECT_EQ(tweens.Count(), 0);
    for (const float v : values) {
        ASSERT_FLOAT_EQ(v, 1.0f);
    }
}

}  // namespace
}  // namespace Engine
