/*
 * Plays sequences of float tweens in steps of 0.125 s and checks when children run, in what order
 * callbacks fire and what killing and looping do to the whole. Children are created by the same
 * TweenManager and then handed to the sequence, which plays them on its own timeline. The
 * fixture's scale and alpha are the animated values. Callbacks append to one shared log, so its
 * text shows both how often and in what order they ran.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/TweenManager.h"

#include <string>

#include <gtest/gtest.h>

namespace Engine {
namespace {

// An exact binary fraction, so summed steps reach times such as 0.25 or 0.75 without rounding.
constexpr float STEP = 0.125f;

// The coin icon's bump: up to 1.5 over 0.5 s, then back to 1 over 0.5 s.
class SequenceTest : public ::testing::Test {
protected:
    // Takes no start value: it is read through the getter when the tween begins, which lets one
    // step continue from where the previous one stopped. Linear easing keeps the expected halfway
    // values simple.
    Tween& ScaleTo(float end, float duration) {
        return tweens.To<float>([this] { return scale; }, [this](float v) { scale = v; }, end, duration)
            .SetEase(EaseType::Linear);
    }

    void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += STEP) {
            tweens.Update(STEP, STEP);
        }
    }

    TweenManager tweens;
    float scale = 1.0f;
    float alpha = 0.0f;
    std::string log;
};

TEST_F(SequenceTest, AppendedTweensPlayOneAfterAnother) {
    Sequence& bump = tweens.CreateSequence();
    bump.Append(ScaleTo(1.5f, 0.5f)).Append(ScaleTo(1.0f, 0.5f));
    bump.OnComplete([&] { log += "done"; });
    EXPECT_FLOAT_EQ(bump.Duration(), 1.0f);
    Run(0.25f);
    EXPECT_FLOAT_EQ(scale, 1.25f);
    Run(0.25f);
    EXPECT_FLOAT_EQ(scale, 1.5f);
    Run(0.25f);
    EXPECT_FLOAT_EQ(scale, 1.25f);  // the second step read 1.5 when it began
    Run(1.0f);
    EXPECT_FLOAT_EQ(scale, 1.0f);
    EXPECT_EQ(log, "done");
    EXPECT_EQ(tweens.Count(), 0);
}

TEST_F(SequenceTest, JoinInsertIntervalAndCallbacksKeepTheirTimes) {
    Sequence& s = tweens.CreateSequence();
    // The joined tween runs beside the first one and adds no length, so the total is 0.5 + 0.25 =
    // 0.75. InsertCallback takes a time on the timeline, which is why the last one added fires
    // first.
    s.Append(ScaleTo(2.0f, 0.5f))
        .Join(tweens
                  .FromTo<float>(
                      0.0f, 1.0f, [&](float v) { alpha = v; }, 0.5f)
                  .SetEase(EaseType::Linear))
        .AppendInterval(0.25f)
        .AppendCallback([&] { log += "a"; })
        .InsertCallback(0.25f, [&] { log += "i"; });
    EXPECT_FLOAT_EQ(s.Duration(), 0.75f);
    Run(0.25f);
    EXPECT_FLOAT_EQ(scale, 1.5f);
    EXPECT_FLOAT_EQ(alpha, 0.5f);
    EXPECT_EQ(log, "i");
    // Time is now 0.625: both tweens are over, but the interval still holds back the callback at
    // 0.75.
    Run(0.375f);
    EXPECT_EQ(log, "i");
    Run(0.125f);
    EXPECT_EQ(log, "ia");
    Run(1.0f);
    EXPECT_EQ(log, "ia");
}

TEST_F(SequenceTest, ChildCallbacksFireInsideTheSequence) {
    Sequence& s = tweens.CreateSequence();
    // The second tween's delay counts inside the sequence: the first ends at 0.25, and the second
    // starts only at 0.5.
    s.Append(ScaleTo(2.0f, 0.25f).OnStart([&] { log += "s"; }).OnComplete([&] {
         log += "c";
     })).Append(ScaleTo(1.0f, 0.25f).SetDelay(0.25f).OnStart([&] { log += "S"; }));
    Run(0.375f);
    EXPECT_EQ(log, "sc");
    Run(0.125f);  // the second step's own delay ends here
    EXPECT_EQ(log, "scS");
}

TEST_F(SequenceTest, KillingTheSequenceKillsItsChildren) {
    Sequence& s = tweens.CreateSequence();
    Tween& grow = ScaleTo(3.0f, 1.0f).OnComplete([&] { log += "child"; });
    // Taken before the tween is appended; it must still refer to the child afterwards and report
    // the kill of its parent.
    const TweenHandle child = grow;
    s.Append(grow).OnComplete([&] { log += "seq"; });
    const TweenHandle handle = s;
    Run(0.25f);
    handle.Kill();
    EXPECT_FALSE(child.IsActive());
    const float scaleAtKill = scale;
    Run(2.0f);
    EXPECT_FLOAT_EQ(scale, scaleAtKill);
    EXPECT_EQ(log, "");
    EXPECT_EQ(tweens.Count(), 0);
}

TEST_F(SequenceTest, KillWithCompleteFinishesEveryChild) {
    Sequence& s = tweens.CreateSequence();
    s.Append(ScaleTo(2.0f, 0.5f).OnComplete([&] { log += "1"; }))
        .Append(tweens
                    .FromTo<float>(
                        0.0f, 1.0f, [&](float v) { alpha = v; }, 0.5f)
                    .OnComplete([&] { log += "2"; }))
        .OnComplete([&] { log += "s"; });
    // Nothing has been updated yet, so each child has to jump from its start to its end.
    // Completions follow the timeline, with the sequence's own last.
    s.Handle().Kill(true);
    EXPECT_FLOAT_EQ(scale, 2.0f);
    EXPECT_FLOAT_EQ(alpha, 1.0f);
    EXPECT_EQ(log, "12s");
}

TEST_F(SequenceTest, RestartLoopsReplayChildrenAndCallbacks) {
    Sequence& s = tweens.CreateSequence();
    s.Append(ScaleTo(2.0f, 0.5f)).AppendCallback([&] { log += "x"; }).SetLoops(2);
    // One pass takes 0.5 s, so this stops halfway through the second, between 1 and 2. Had the
    // child read its start again, it would go from 2 to 2.
    Run(0.75f);
    EXPECT_FLOAT_EQ(scale, 1.5f);  // second pass replays from the recorded start
    EXPECT_EQ(log, "x");
    Run(0.5f);
    EXPECT_FLOAT_EQ(scale, 2.0f);
    EXPECT_EQ(log, "xx");
}

TEST_F(SequenceTest, YoyoPlaysTheTimelineBack) {
    Sequence& s = tweens.CreateSequence();
    s.Append(ScaleTo(2.0f, 0.5f)).Append(ScaleTo(4.0f, 0.5f)).SetLoops(2, LoopType::Yoyo);
    // Forward, the timeline goes 1, 2, 4 within 1 s. At 1.25 s it is played back to 0.75, halfway
    // between 2 and 4; at 1.75 s it is back at 0.25, which gives 1.5.
    Run(1.25f);
    EXPECT_FLOAT_EQ(scale, 3.0f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(scale, 1.5f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(scale, 1.0f);
}

TEST_F(SequenceTest, UnscaledSequenceRunsOnRealTime) {
    Sequence& s = tweens.CreateSequence();
    s.Append(ScaleTo(2.0f, 0.5f)).SetUnscaled();
    // Scaled time stands still while 0.25 s of real time passes. The child was never set to
    // unscaled itself, so the sequence's setting decides.
    tweens.Update(0.0f, 0.25f);
    EXPECT_FLOAT_EQ(scale, 1.5f);
}

}  // namespace
}  // namespace Engine
