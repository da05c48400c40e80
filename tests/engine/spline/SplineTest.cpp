/*
 * Checks the spline's curve, frames, lengths and projection against shapes whose answers can be
 * calculated by hand. Parameterised suites cover straight lines, circular arcs and degenerate
 * point sets, and single tests cover transforms, sizes, normals and setters. Percent is the common
 * currency: Evaluate, Project, Travel and GetPointPercent all work in fractions of arc length, so
 * the tests can feed the result of one into another. Several tests change a spline after querying
 * it, which requires later answers to reflect the new state.
 */
#include "engine/spline/Spline.h"

#include <cmath>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "SplineShapes.h"

namespace Engine {
namespace {

using Testing::Arc;
using Testing::StraightSpline;

// The tolerance applies to each axis, not to the distance. A NaN component fails too, since
// EXPECT_NEAR needs a comparison that holds.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Fixes the handedness as well as the lengths: right is normal × direction, so up +y and heading
// +z give right +x. The finite check comes first and leaves this helper on failure, but the
// calling test carries on.
void ExpectOrthonormalFrame(const SplineSample& s) {
    ASSERT_TRUE(std::isfinite(s.position.x) && std::isfinite(s.position.y) && std::isfinite(s.position.z));
    EXPECT_NEAR(glm::length(s.direction), 1.0f, 1e-4f);
    EXPECT_NEAR(glm::length(s.normal), 1.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(s.direction, s.normal), 0.0f, 1e-4f);
    ExpectNear(s.right, glm::cross(s.normal, s.direction), 1e-4f);
}

// Uneven spacing and the linear form must both give percents that are fractions of length,
// not of control-point parameter.
struct LineCase {
    const char* name;
    // Has to start at 0 and rise, because Length() takes the last value as the length of the whole
    // line.
    std::vector<float> zs;
    SplineType type;
};

class StraightLine : public ::testing::TestWithParam<LineCase> {
protected:
    Spline MakeSpline() const {
        std::vector<SplinePoint> points;
        for (float z : GetParam().zs) {
            points.push_back({glm::vec3(0, 0, z)});
        }
        return Spline(points, GetParam().type);
    }
    float Length() const { return GetParam().zs.back(); }
};

TEST_P(StraightLine, PercentIsFractionOfLength) {
    const Spline spline = MakeSpline();
    EXPECT_NEAR(spline.Length(), Length(), 1e-3);
    // For {0, 1, 10}, percent 0.5 has to land on z = 5, although the middle control point sits at
    // z = 1.
    for (int k = 0; k <= 10; ++k) {
        const SplineSample s = spline.Evaluate(k / 10.0);
        ExpectNear(s.position, glm::vec3(0, 0, Length() * k / 10.0f), 2e-3f);
        ExpectNear(s.direction, glm::vec3(0, 0, 1), 1e-4f);
        ExpectNear(s.normal, glm::vec3(0, 1, 0), 1e-4f);
        ExpectNear(s.right, glm::vec3(1, 0, 0), 1e-4f);
    }
}

TEST_P(StraightLine, PercentsOutsideTheCurveClampToItsEnds) {
    const Spline spline = MakeSpline();
    // NaN compares false with everything, so a plain range check could let it through; it has to
    // count as the start.
    for (double percent : {-0.5, -1e-9, std::nan("")}) {
        // The returned percent is compared exactly, because the clamped value itself must be
        // reported and not one close to it.
        EXPECT_EQ(spline.Evaluate(percent).percent, 0.0);
        ExpectNear(spline.EvaluatePosition(percent), glm::vec3(0), 1e-5f);
    }
    for (double percent : {1.0 + 1e-9, 3.0}) {
        EXPECT_EQ(spline.Evaluate(percent).percent, 1.0);
        ExpectNear(spline.EvaluatePosition(percent), glm::vec3(0, 0, Length()), 1e-4f);
    }
}

TEST_P(StraightLine, ProjectsOntoTheFootOfThePerpendicular) {
    const Spline spline = MakeSpline();
    // The offset in x and y is perpendicular to the line, so it must not affect the percent found.
    const SplineSample beside = spline.Project(glm::vec3(3, -2, Length() * 0.4f));
    ExpectNear(beside.position, glm::vec3(0, 0, Length() * 0.4f), 1e-3f);
    EXPECT_NEAR(beside.percent, 0.4, 1e-4);
    // Past either end there is no perpendicular foot on the curve, and the end itself is nearest.
    EXPECT_EQ(spline.Project(glm::vec3(1, 0, -50)).percent, 0.0);
    EXPECT_EQ(spline.Project(glm::vec3(1, 0, Length() + 50)).percent, 1.0);
}

// TwoPoints leaves Catmull-Rom without any inner point to take a tangent from, and the uneven
// cases separate length from point index.
INSTANTIATE_TEST_SUITE_P(
    Spline, StraightLine,
    ::testing::Values(LineCase{"EvenCatmullRom", {0, 10, 20, 30}, SplineType::CatmullRom},
                      LineCase{"UnevenCatmullRom", {0, 1, 10}, SplineType::CatmullRom},
                      LineCase{"TwoPoints", {0, 25}, SplineType::CatmullRom},
                      LineCase{"UnevenLinear", {0, 2, 3, 40}, SplineType::Linear}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs each test on the same arcs, sampled at control points that lie exactly on the circle. The
// fixture can build its spline in a member initialiser because GoogleTest sets the parameter
// before it constructs the fixture.
class CircularArc : public ::testing::TestWithParam<Arc> {
protected:
    // Makes 24 segments, so a 90 degree arc turns 3.75 degrees per segment and the 270 degree one
    // 11.25. The tolerances below depend on steps this fine.
    static constexpr int POINTS = 25;
    Spline spline_ = GetParam().MakeSpline(POINTS);
};

TEST_P(CircularArc, FollowsTheCircleAtEvenArcLength) {
    const Arc& arc = GetParam();
    // The tolerance scales with the arc: a radius of 50 over 90 degrees is about 78.54 long, which
    // allows an error of about 0.008.
    EXPECT_NEAR(spline_.Length(), arc.Length(), arc.Length() * 1e-4);
    for (int k = 0; k <= 20; ++k) {
        // PointAt takes a fraction of the angle. On a circle that equals the fraction of length,
        // so both sides should agree at each step.
        ExpectNear(spline_.EvaluatePosition(k / 20.0), arc.PointAt(k / 20.0), 0.02f);
    }
}

TEST_P(CircularArc, RightPointsInwardOnRightBendsOutwardOnLeft) {
    const Arc& arc = GetParam();
    // Expected dot product of right with the direction to the centre: 1 when they agree, -1 when
    // right points away from it.
    const float inward = arc.bendsRight ? 1.0f : -1.0f;
    // The ends leave along the chord to their neighbour, half a step off the circle's tangent.
    for (int k = 1; k < 10; ++k) {
        const SplineSample s = spline_.Evaluate(k / 10.0);
        ExpectOrthonormalFrame(s);
        EXPECT_NEAR(glm::dot(s.right, glm::normalize(arc.Centre() - s.position)), inward, 1e-3f);
    }
}

TEST_P(CircularArc, ProjectsAPointInsideOntoItsRadius) {
    const Arc& arc = GetParam();
    const glm::vec3 onArc = arc.PointAt(1.0 / 3.0);
    // Halfway along the radius to onArc, so the nearest point of the circle is onArc itself,
    // whichever way the arc bends.
    const glm::vec3 inside = arc.Centre() + (onArc - arc.Centre()) * 0.5f;
    const SplineSample s = spline_.Project(inside);
    EXPECT_NEAR(s.percent, 1.0 / 3.0, 1e-4);
    ExpectNear(s.position, onArc, 0.02f);
}

TEST_P(CircularArc, ControlPointsLieAtTheirPercents) {
    EXPECT_EQ(spline_.GetPointPercent(0), 0.0);
    EXPECT_EQ(spline_.GetPointPercent(POINTS - 1), 1.0);
    // Equal spacing on the circle puts point i at i / 24. The strict increase also rules out two
    // points sharing a percent.
    for (int i = 1; i < POINTS; ++i) {
        EXPECT_GT(spline_.GetPointPercent(i), spline_.GetPointPercent(i - 1));
        EXPECT_NEAR(spline_.GetPointPercent(i), i / (POINTS - 1.0), 1e-4);
        // Round trip: evaluating at a point's own percent must lead back to that point.
        ExpectNear(spline_.EvaluatePosition(spline_.GetPointPercent(i)), spline_.GetPointPosition(i), 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(Spline, CircularArc,
                         ::testing::Values(Arc{50.0f, 90.0, true}, Arc{50.0f, 90.0, false},
                                           Arc{20.0f, 270.0, true}),
                         [](const auto& info) {
                             // Test names must be unique within the suite; these come out as
                             // Right90, Left90 and Right270.
                             return std::string(info.param.bendsRight ? "Right" : "Left") +
                                    std::to_string(static_cast<int>(info.param.degrees));
                         });

// Parts are joined end to end, so an author sets a heading by the first (or last) two points.
TEST(Spline, EndsHeadAlongTheChordToTheirNeighbour) {
    // Only the first and last chords run along +z. The middle one is diagonal, so an end heading
    // that took in points further along would lean towards +x.
    const Spline spline(
        {{glm::vec3(0, 0, 0)}, {glm::vec3(0, 0, 10)}, {glm::vec3(20, 0, 30)}, {glm::vec3(20, 0, 40)}});
    ExpectNear(spline.Evaluate(0.0).direction, glm::vec3(0, 0, 1), 1e-4f);
    ExpectNear(spline.Evaluate(1.0).direction, glm::vec3(0, 0, 1), 1e-4f);
}

TEST(Spline, ControlPointPercentsFollowUnevenSpacing) {
    const Spline spline({{glm::vec3(0, 0, 0)}, {glm::vec3(0, 0, 1)}, {glm::vec3(0, 0, 10)}});
    // The middle point lies 1 unit along a length of 10, so its percent is 0.1 and not the 0.5 its
    // index would suggest.
    EXPECT_NEAR(spline.GetPointPercent(1), 0.1, 1e-4);
    // Indices out of range answer with the nearer end instead of failing.
    EXPECT_EQ(spline.GetPointPercent(-3), 0.0);
    EXPECT_EQ(spline.GetPointPercent(99), 1.0);
}

// A U-turn whose legs run 10 apart: the nearest leg must win, not the nearest control point.
TEST(Spline, ProjectionPicksTheNearerLegOfAHairpin) {
    std::vector<SplinePoint> points;
    for (int z = 0; z <= 100; z += 20) {
        points.push_back({glm::vec3(0, 0, z)});
    }
    points.push_back({glm::vec3(5, 0, 105)});
    for (int z = 100; z >= 0; z -= 20) {
        points.push_back({glm::vec3(10, 0, z)});
    }
    const Spline spline(points);
    // Lies 3 from the first leg and 7 from the second, with z = 50 halfway between the control
    // points at 40 and 60.
    const SplineSample near = spline.Project(glm::vec3(3, 0, 50));
    ExpectNear(near.position, glm::vec3(0, 0, 50), 1e-2f);
    ExpectNear(near.direction, glm::vec3(0, 0, 1), 1e-3f);
    const SplineSample far = spline.Project(glm::vec3(7, 0, 50));
    ExpectNear(far.position, glm::vec3(10, 0, 50), 1e-2f);
    ExpectNear(far.direction, glm::vec3(0, 0, -1), 1e-3f);
    // The shape is symmetric about its turn, so the returning leg occupies the second half of the
    // length. Position alone would not show that the percent belongs to the right leg.
    EXPECT_GT(far.percent, 0.5);
}

TEST(Spline, SizesInterpolateBetweenPoints) {
    Spline spline({{glm::vec3(0, 0, 0), 1.0f}, {glm::vec3(0, 0, 10), 3.0f}, {glm::vec3(0, 0, 20), 3.0f}},
                  SplineType::Linear);
    EXPECT_FLOAT_EQ(spline.Evaluate(0.0).size, 1.0f);
    // Percent 0.25 is z = 5, halfway through the first segment: (1 + 3) / 2 = 2.
    EXPECT_NEAR(spline.Evaluate(0.25).size, 2.0f, 1e-4f);
    EXPECT_FLOAT_EQ(spline.Evaluate(0.75).size, 3.0f);
    ASSERT_TRUE(spline.SetPointSize(2, 5.0f));
    // Halfway between sizes 3 and 5. The same percent gave 3 before the change, so the new size
    // must reach later evaluations.
    EXPECT_NEAR(spline.Evaluate(0.75).size, 4.0f, 1e-4f);
    EXPECT_FLOAT_EQ(spline.Evaluate(1.0).size, 5.0f);
}

TEST(Spline, TransformPlacesTheCurveAndScalesItsLength) {
    Spline spline = StraightSpline(10.0f, 3);
    // Takes local +z to world +x and local +x to world -z, which explains the direction and right
    // expected below.
    const glm::mat4 turnLeft = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(0, 1, 0));
    // A point is scaled first, then turned, then moved: (0, 0, 10) becomes (0, 0, 20), then (20,
    // 0, 0), then (25, 2, 0).
    spline.SetTransform(
        glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(5, 2, 0)) * turnLeft, glm::vec3(2.0f)));

    EXPECT_NEAR(spline.Length(), 20.0, 1e-3);
    const SplineSample end = spline.Evaluate(1.0);
    ExpectNear(end.position, glm::vec3(25, 2, 0), 1e-3f);
    ExpectNear(end.direction, glm::vec3(1, 0, 0), 1e-4f);
    ExpectNear(end.right, glm::vec3(0, 0, -1), 1e-4f);
    ExpectNear(spline.Evaluate(1.0, SplineSpace::Local).position, glm::vec3(0, 0, 10), 1e-3f);
    ExpectNear(spline.GetPointPosition(1, SplineSpace::World), glm::vec3(15, 2, 0), 1e-4f);

    // A world position must go back through the inverse transform: less the offset it is (30, 0,
    // 0), turned back (0, 0, 30), and halved (0, 0, 15). The length in world units is then 15 × 2
    // = 30.
    ASSERT_TRUE(spline.SetPointPosition(2, glm::vec3(35, 2, 0), SplineSpace::World));
    ExpectNear(spline.GetPointPosition(2), glm::vec3(0, 0, 15), 1e-4f);
    EXPECT_NEAR(spline.Length(), 30.0, 1e-3);
}

TEST(Spline, LengthIsMeasuredInWorldUnitsUnderUnevenScale) {
    Spline spline = Arc{10.0f, 180.0, true}.MakeSpline(33);
    // Stretches z only, so equal local steps have different world lengths along the curve and no
    // single factor converts one to the other.
    spline.SetTransform(glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, 3.0f)));
    // Half an ellipse with semi-axes 10 (x) and 30 (z): Ramanujan's perimeter, halved.
    const double a = 30.0, b = 10.0;
    // Comes to about 66.8.
    const double halfEllipse = Testing::PI * (3 * (a + b) - std::sqrt((3 * a + b) * (a + 3 * b))) / 2.0;
    EXPECT_NEAR(spline.Length(), halfEllipse, halfEllipse * 2e-3);
    for (int k = 0; k <= 8; ++k) {
        // Uneven scale does not preserve right angles, so merely multiplying the local vectors by
        // the matrix would not give an orthonormal frame.
        ExpectOrthonormalFrame(spline.Evaluate(k / 8.0));
    }
}

TEST(Spline, TravelMovesByWorldDistanceAndClamps) {
    const Spline spline = StraightSpline(40.0f, 5);
    // Moving 10 along a length of 40 adds 0.25 to the percent. The next two calls would run past
    // an end and must stop there.
    EXPECT_NEAR(spline.Travel(0.25, 10.0), 0.5, 1e-6);
    EXPECT_NEAR(spline.Travel(0.5, -30.0), 0.0, 1e-12);
    EXPECT_NEAR(spline.Travel(0.9, 100.0), 1.0, 1e-12);
    EXPECT_NEAR(spline.CalculateLength(0.25, 0.75), 20.0, 1e-4);
}

TEST(Spline, LinearTypeRunsStraightBetweenPoints) {
    Spline spline({{glm::vec3(0, 0, 0)}, {glm::vec3(0, 0, 10)}, {glm::vec3(10, 0, 10)}});
    // Measured before the type changes, so the checks below also show that SetType replaces a
    // length that has already been asked for.
    const double curvedLength = spline.Length();
    spline.SetType(SplineType::Linear);
    EXPECT_NEAR(spline.Length(), 20.0, 1e-4);
    EXPECT_GT(std::abs(curvedLength - 20.0), 0.1);
    // Percent 0.75 is 15 units along: 10 up the first leg and 5 into the second.
    ExpectNear(spline.EvaluatePosition(0.75), glm::vec3(5, 0, 10), 1e-4f);
    // The second leg heads +x, and up +y crossed with +x gives -z.
    ExpectNear(spline.Evaluate(0.75).right, glm::vec3(0, 0, -1), 1e-4f);
}

// Shapes that give no tangent or no up somewhere must still answer a usable frame.
struct DegenerateCase {
    const char* name;
    std::vector<SplinePoint> points;
    // Zero where the points coincide or are too few to span a curve.
    double length;
};

class DegenerateShape : public ::testing::TestWithParam<DegenerateCase> {};

TEST_P(DegenerateShape, AnswersFiniteOrthonormalFrames) {
    const Spline spline(GetParam().points);
    EXPECT_NEAR(spline.Length(), GetParam().length, 1e-3);
    // Sixteen steps include percent 0.5 exactly, where a linear mix of the opposite normals +y and
    // -y is the zero vector and cannot be normalised.
    for (int k = 0; k <= 16; ++k) {
        ExpectOrthonormalFrame(spline.Evaluate(k / 16.0));
    }
    ExpectOrthonormalFrame(spline.Project(glm::vec3(1, 2, 3)));
    // A curve without length may give both points the same percent, hence not strictly greater.
    // With no points at all the first index is -1, and the call must still answer.
    EXPECT_GE(spline.GetPointPercent(spline.PointCount() - 1), spline.GetPointPercent(0));
}

// RepeatedPoint has a first segment of zero length, which offers no chord to take a heading from.
// StraightUp heads along +y, parallel to the usual up vector, so a cross product of the two
// vanishes.
INSTANTIATE_TEST_SUITE_P(
    Spline, DegenerateShape,
    ::testing::Values(
        DegenerateCase{"NoPoints", {}, 0.0}, DegenerateCase{"OnePoint", {{glm::vec3(1, 2, 3)}}, 0.0},
        DegenerateCase{"AllOnOnePoint", {{glm::vec3(4)}, {glm::vec3(4)}, {glm::vec3(4)}}, 0.0},
        DegenerateCase{"RepeatedPoint", {{glm::vec3(0)}, {glm::vec3(0)}, {glm::vec3(0, 0, 10)}}, 10.0},
        DegenerateCase{"StraightUp", {{glm::vec3(0)}, {glm::vec3(0, 5, 0)}, {glm::vec3(0, 10, 0)}}, 10.0},
        DegenerateCase{"UpsideDownNormals",
                       {{glm::vec3(0), 1, glm::vec3(0, 1, 0)}, {glm::vec3(0, 0, 10), 1, glm::vec3(0, -1, 0)}},
                       10.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Spline, PointNormalsTiltTheFrameAroundTheTangent) {
    // Already perpendicular to the +z tangent, so the frame should return it unchanged, rolled 45
    // degrees.
    const glm::vec3 banked = glm::normalize(glm::vec3(1, 1, 0));
    Spline spline = StraightSpline(10.0f, 2);
    ASSERT_TRUE(spline.SetPointNormal(0, banked));
    ASSERT_TRUE(spline.SetPointNormal(1, banked));
    const SplineSample s = spline.Evaluate(0.5);
    ExpectNear(s.normal, banked, 1e-4f);
    ExpectNear(s.right, glm::normalize(glm::vec3(1, -1, 0)), 1e-4f);
}

TEST(Spline, OutOfRangeSettersChangeNothing) {
    // Valid indices are 0 to 2, so 3 is the first one past the end.
    Spline spline = StraightSpline(10.0f, 3);
    EXPECT_FALSE(spline.SetPointSize(3, 2.0f));
    EXPECT_FALSE(spline.SetPointPosition(-1, glm::vec3(9)));
    EXPECT_FALSE(spline.SetPoint(7, SplinePoint{}));
    EXPECT_FALSE(spline.SetPointNormal(3, glm::vec3(1, 0, 0)));
    // A false return is not enough; the length and size must also be what they were before the
    // calls.
    EXPECT_NEAR(spline.Length(), 10.0, 1e-4);
    EXPECT_FLOAT_EQ(spline.GetPointSize(2), 1.0f);
}

}  // namespace
}  // namespace Engine
