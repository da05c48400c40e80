/*
 * Evaluates curves built from time and value keys and compares them with results worked out by
 * hand. Curves come either from the constructor, which takes full keys, or from Linear and Smooth,
 * which take plain points.
 */
#include "engine/tween/Curve.h"

#include <array>

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(Curve, EmptyCurveIsZero) {
    EXPECT_EQ(Curve().Evaluate(0.3f), 0.0f);
}

TEST(Curve, HoldsTheEndValuesOutsideItsKeys) {
    const std::array<glm::vec2, 2> points{glm::vec2(1, 2), glm::vec2(3, 6)};
    const Curve curve = Curve::Linear(points);
    EXPECT_FLOAT_EQ(curve.Evaluate(-5.0f), 2.0f);
    // Halfway between the keys at 1 and 3, so halfway from 2 to 6.
    EXPECT_FLOAT_EQ(curve.Evaluate(2.0f), 4.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(10.0f), 6.0f);
}

TEST(Curve, SortsKeysGivenOutOfOrder) {
    const Curve curve({{1.0f, 10.0f}, {0.0f, 0.0f}}, Curve::Interpolation::Linear);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 2.5f);
    EXPECT_FLOAT_EQ(curve.StartTime(), 0.0f);
    EXPECT_FLOAT_EQ(curve.EndTime(), 1.0f);
}

TEST(Curve, SmoothTwoPointCurveIsAnEaseInOut) {
    const std::array<glm::vec2, 2> points{glm::vec2(0, 0), glm::vec2(1, 1)};
    const Curve curve = Curve::Smooth(points);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.5f);
    // Flat tangents at both ends give 3t² - 2t³, here 0.1875 - 0.03125.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 0.15625f);  // smoothstep
}

TEST(Curve, HermiteSegmentsFollowTheKeyTangents) {
    // Slope 1 at both ends of a rise of 1 over 1 is the straight line.
    const Curve straight({{0, 0, 0, 1}, {1, 1, 1, 0}});
    // The slopes in use are the first key's fourth field and the second key's third.
    EXPECT_FLOAT_EQ(straight.Evaluate(0.3f), 0.3f);
    // A steep start overshoots the linear midpoint.
    const Curve steep({{0, 0, 0, 3}, {1, 1, 0, 0}});
    // The starting slope of 3 adds 0.375 to the midpoint of 0.5, giving 0.875.
    EXPECT_GT(steep.Evaluate(0.5f), 0.6f);
}

TEST(Curve, SmoothInteriorKeysPassThroughTheirValues) {
    const std::array<glm::vec2, 4> points{glm::vec2(0, 1), glm::vec2(0.3f, 0.2f), glm::vec2(0.7f, 0.4f),
                                          glm::vec2(1, 1)};
    const Curve curve = Curve::Smooth(points);
    for (const glm::vec2& p : points) {
        EXPECT_FLOAT_EQ(curve.Evaluate(p.x), p.y);
    }
}

}  // namespace
}  // namespace Engine
