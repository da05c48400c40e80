/*
 * Checks the punch curve first on its own and then as a running tween. The wave tests sample
 * PunchWave over progress 0 to 1 and look at its height, its swing back and its rest at both ends.
 * The tween tests let a TweenManager drive the same motion on a glm::vec3 and a float until it is
 * over. There the lambdas read and write a local by reference, so the animated value can be
 * checked between updates.
 */
#include "engine/tween/PunchTrack.h"

#include "engine/tween/TweenManager.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace Engine {
namespace {

struct WaveCase {
    int vibrato;
    float elasticity;
};

class PunchWaveShape : public ::testing::TestWithParam<WaveCase> {};

TEST_P(PunchWaveShape, PushesFullySwingsBackByElasticityAndEndsAtRest) {
    const WaveCase& c = GetParam();
    float highest = 0.0f;
    float lowest = 0.0f;
    // Both ends are sampled, and steps of 1/4000 are fine enough for the highest sample to be
    // compared with 1 within 1e-3.
    for (int i = 0; i <= 4000; ++i) {
        const float w = PunchWave(static_cast<float>(i) / 4000.0f, c.vibrato, c.elasticity);
        highest = std::max(highest, w);
        lowest = std::min(lowest, w);
    }
    EXPECT_NEAR(highest, 1.0f, 1e-3f);
    EXPECT_GE(lowest, -c.elasticity - 1e-6f);
    if (c.elasticity > 0.0f && c.vibrato > 0) {
        // With elasticity 0.2 the wave has to dip below -0.08 but not below -0.2. Zero elasticity
        // or zero vibrato asks for no swing back, so those cases skip this.
        EXPECT_LT(lowest, -0.4f * c.elasticity);  // the swing back really happens
    }
    // Compared exactly, because a residue at progress 1 would leave the animated value displaced
    // after the punch.
    EXPECT_EQ(PunchWave(0.0f, c.vibrato, c.elasticity), 0.0f);
    EXPECT_EQ(PunchWave(1.0f, c.vibrato, c.elasticity), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(GameSettings, PunchWaveShape,
                         ::testing::Values(WaveCase{6, 0.2f}, WaveCase{1, 1.0f}, WaveCase{1, 0.5f},
                                           WaveCase{10, 1.0f}, WaveCase{3, 0.0f}, WaveCase{0, 0.5f}));

TEST(PunchWave, VibratoCountsTheSwings) {
    int crossings = 0;
    float previous = 0.0f;
    for (int i = 1; i < 1000; ++i) {
        const float w = PunchWave(static_cast<float>(i) / 1000.0f, 6, 0.5f);
        // Counts only the falls from above zero, so each swing counts once. The loop stops short
        // of progress 1, where the wave is exactly 0 and could pass for another crossing.
        crossings += (previous > 0.0f && w <= 0.0f) ? 1 : 0;
        previous = w;
    }
    EXPECT_EQ(crossings, 6);
}

TEST(PunchWave, ElasticityOutsideZeroToOneIsClamped) {
    EXPECT_EQ(PunchWave(0.3f, 2, 5.0f), PunchWave(0.3f, 2, 1.0f));
}

TEST(PunchTween, StaysAroundTheStartAndEndsExactlyThere) {
    TweenManager tweens;
    const glm::vec3 start(1.0f, 1.0f, 1.0f);
    const glm::vec3 amount(0.22f, 0.22f, 0.22f);
    const float elasticity = 0.2f;
    glm::vec3 scale = start;
    bool completed = false;
    tweens
        .Punch<glm::vec3>([&] { return scale; }, [&](glm::vec3 s) { scale = s; }, amount, 0.28f, 6,
                          elasticity)
        .OnComplete([&] { completed = true; });
    // 0.28 s at 1/240 s per update takes about 68 rounds, and the bounds are checked after each of
    // them.
    while (!completed) {
        tweens.Update(1.0f / 240.0f, 1.0f / 240.0f);
        for (int axis = 0; axis < 3; ++axis) {
            ASSERT_LE(scale[axis], start[axis] + amount[axis] * (1.0f + elasticity));
            ASSERT_GE(scale[axis], start[axis] - amount[axis] * (1.0f + elasticity));
            // The tighter lower bound: with 0.22 and elasticity 0.2 the scale may sink to about
            // 0.956, while the wider check above would allow 0.736.
            ASSERT_GE(scale[axis], start[axis] - amount[axis] * elasticity - 1e-5f);
        }
    }
    EXPECT_EQ(scale, start);
}

TEST(PunchTween, FloatPunchReadsItsStartAfterTheDelay) {
    TweenManager tweens;
    float value = 0.0f;
    tweens.Punch<float>([&] { return value; }, [&](float v) { value = v; }, 2.0f, 0.5f, 1, 0.5f)
        .SetDelay(0.25f);
    // Uses up half of the 0.25 s delay, so the value set to 3 below is the one the punch has to
    // start from. A start read at creation would bring it back to 0 instead.
    tweens.Update(0.125f, 0.125f);
    value = 3.0f;
    for (int i = 0; i < 8; ++i) {
        tweens.Update(0.125f, 0.125f);
    }
    EXPECT_FLOAT_EQ(value, 3.0f);
}

}  // namespace
}  // namespace Engine
