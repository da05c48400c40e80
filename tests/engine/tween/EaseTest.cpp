/*
 * Evaluates each easing shape at its start, midpoint and end, then checks the adjustable elastic,
 * back and curve eases. The static Ease::Evaluate takes a type and uses standard parameters, while
 * Ease objects carry their own amplitude, period, overshoot or curve. MaxOver supports the elastic
 * tests by sampling an ease for its highest value.
 */
#include "engine/tween/Ease.h"

#include "engine/tween/Curve.h"

#include <algorithm>
#include <array>

#include <gtest/gtest.h>

namespace Engine {
namespace {

struct EaseCase {
    EaseType type;
    const char* name;
    float half;  // value at t = 0.5
};

class EaseValues : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseValues, StartsAtZeroEndsAtOneAndHitsTheMidpoint) {
    const EaseCase& c = GetParam();
    EXPECT_FLOAT_EQ(Ease::Evaluate(c.type, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(Ease::Evaluate(c.type, 1.0f), 1.0f);
    // The midpoint tells most shapes apart, but the symmetric InOut ones share 0.5 with Linear.
    EXPECT_NEAR(Ease::Evaluate(c.type, 0.5f), c.half, 1e-5f);
}

// An Out shape mirrors its In shape, so their midpoints add up to 1: InBack dips to -0.0876975 and
// OutBack reaches 1.0876975.
INSTANTIATE_TEST_SUITE_P(
    AllShapes, EaseValues,
    ::testing::Values(
        EaseCase{EaseType::Linear, "Linear", 0.5f}, EaseCase{EaseType::InQuad, "InQuad", 0.25f},
        EaseCase{EaseType::OutQuad, "OutQuad", 0.75f}, EaseCase{EaseType::InOutQuad, "InOutQuad", 0.5f},
        EaseCase{EaseType::InCubic, "InCubic", 0.125f}, EaseCase{EaseType::OutCubic, "OutCubic", 0.875f},
        EaseCase{EaseType::InOutCubic, "InOutCubic", 0.5f}, EaseCase{EaseType::InSine, "InSine", 0.2928932f},
        EaseCase{EaseType::OutSine, "OutSine", 0.7071068f}, EaseCase{EaseType::InOutSine, "InOutSine", 0.5f},
        EaseCase{EaseType::InBack, "InBack", -0.0876975f}, EaseCase{EaseType::OutBack, "OutBack", 1.0876975f},
        EaseCase{EaseType::OutBounce, "OutBounce", 0.765625f},
        EaseCase{EaseType::InElastic, "InElastic", -0.015625f},
        EaseCase{EaseType::OutElastic, "OutElastic", 1.015625f},
        EaseCase{EaseType::InOutElastic, "InOutElastic", 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

// Samples 1001 evenly spaced values, both ends included, so a peak between samples reads slightly
// low. The result is never below 0.
float MaxOver(const Ease& ease) {
    float highest = 0.0f;
    for (int i = 0; i <= 1000; ++i) {
        highest = std::max(highest, ease.Evaluate(static_cast<float>(i) / 1000.0f));
    }
    return highest;
}

TEST(ElasticEase, OvershootsAndSettlesOnOne) {
    const Ease ease = Ease::Elastic(EaseType::OutElastic, 1.5f, 0.6f);
    EXPECT_GT(MaxOver(ease), 1.05f);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(ease.Evaluate(1.0f), 1.0f);
    // Close to the end the swing must have died away, or the exact 1 at the end would show as a
    // jump.
    EXPECT_NEAR(ease.Evaluate(0.999f), 1.0f, 1e-2f);
}

TEST(ElasticEase, LargerAmplitudeOvershootsMore) {
    EXPECT_GT(MaxOver(Ease::Elastic(EaseType::OutElastic, 2.0f, 0.3f)),
              MaxOver(Ease::Elastic(EaseType::OutElastic, 1.0f, 0.3f)));
}

TEST(ElasticEase, AmplitudeBelowOneCountsAsOne) {
    // The second argument is the amplitude and the third the period, which is the same for both
    // eases here.
    const Ease weak = Ease::Elastic(EaseType::OutElastic, 0.2f, 0.4f);
    const Ease one = Ease::Elastic(EaseType::OutElastic, 1.0f, 0.4f);
    for (const float t : {0.1f, 0.3f, 0.5f, 0.8f}) {
        EXPECT_FLOAT_EQ(weak.Evaluate(t), one.Evaluate(t)) << t;
    }
}

TEST(ElasticEase, NonPositivePeriodFallsBackInsteadOfDividingByZero) {
    const Ease ease = Ease::Elastic(EaseType::InOutElastic, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), Ease::Evaluate(EaseType::InOutElastic, 0.5f));
}

TEST(BackEase, OvershootParameterSetsTheDip) {
    // The back shape is (s + 1)t³ - st², so an overshoot s of 0 leaves t³.
    EXPECT_FLOAT_EQ(Ease::Back(EaseType::InBack, 0.0f).Evaluate(0.5f), 0.125f);  // plain cubic
}

TEST(CurveEase, LooksProgressUpOnTheCurve) {
    const std::array<glm::vec2, 3> points{glm::vec2(0, 0), glm::vec2(0.5f, 0.8f), glm::vec2(1, 1)};
    const Ease ease = Ease::FromCurve(std::make_shared<Curve>(Curve::Linear(points)));
    // Halfway to the middle key gives 0.8 / 2, and halfway from there to the last gives 0.9.
    EXPECT_FLOAT_EQ(ease.Evaluate(0.25f), 0.4f);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.75f), 0.9f);
}

TEST(DefaultEase, IsOutQuad) {
    // Among the midpoints listed above, only OutQuad has 0.75.
    EXPECT_FLOAT_EQ(Ease().Evaluate(0.5f), 0.75f);
}

}  // namespace
}  // namespace Engine
