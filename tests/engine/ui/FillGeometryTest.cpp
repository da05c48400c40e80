/*
 * Checks the polygon built for a partly filled image by measuring it instead of comparing points,
 * so the number and order of its corners may change freely. The area shows how much is filled and
 * the bounding box shows on which side. Further tests check that texture coordinates stay tied to
 * positions and that unusable amounts give no points.
 */
#include "engine/ui/FillGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace Engine {
namespace {

// Shoelace formula: the cross products of neighbouring corners add up to twice the area. The
// modulo joins the last corner to the first, and the absolute value makes the winding irrelevant.
float Area(const UiFan& fan) {
    float twice = 0;
    for (size_t i = 0; i < fan.points.size(); ++i) {
        const glm::vec2& a = fan.points[i];
        const glm::vec2& b = fan.points[(i + 1) % fan.points.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) / 2;
}

TEST(FillGeometry, ShowsTheFilledShareOfTheImage) {
    // Centred on zero with y pointing up, so the sign of a bound names the side. The whole area is
    // 10000.
    const UiRect square{{-50, -50}, {100, 100}};
    struct Case {
        const char* name;
        UiFillMethod method;
        // For straight fills 0 is left or bottom and 1 is right or top. For radial fills 0 to 3
        // are bottom, right, top and left.
        int origin;
        bool clockwise;
        float amount;
        float minX, maxX, minY, maxY;
    };
    // The radial amounts are multiples of an eighth, where a square's share of angle equals its
    // share of area. From the top centre to the corner is a triangle of 50 * 50 / 2 = 1250, an
    // eighth of 10000.
    const Case cases[] = {
        {"left to right", UiFillMethod::Horizontal, 0, true, 0.3f, -50, -20, -50, 50},
        {"right to left", UiFillMethod::Horizontal, 1, true, 0.3f, 20, 50, -50, 50},
        {"bottom up", UiFillMethod::Vertical, 0, true, 0.25f, -50, 50, -50, -25},
        {"top down", UiFillMethod::Vertical, 1, true, 0.25f, -50, 50, 25, 50},
        {"radial from bottom, clockwise: the lower left", UiFillMethod::Radial360, 0, true, 0.25f, -50, 0,
         -50, 0},
        {"radial from bottom, counter-clockwise", UiFillMethod::Radial360, 0, false, 0.25f, 0, 50, -50, 0},
        {"radial from top, an eighth", UiFillMethod::Radial360, 2, true, 0.125f, 0, 50, 0, 50},
        {"radial half", UiFillMethod::Radial360, 3, true, 0.5f, -50, 50, 0, 50},
        {"radial three eighths", UiFillMethod::Radial360, 1, false, 0.375f, -50, 50, 0, 50},
        {"full radial is the rectangle", UiFillMethod::Radial360, 0, true, 1.0f, -50, 50, -50, 50},
        {"over one clamps", UiFillMethod::Horizontal, 0, true, 1.7f, -50, 50, -50, 50},
    };
    for (const Case& c : cases) {
        const UiFan fan =
            FillGeometry::Build(square, {0, 0}, {1, 1}, c.method, c.origin, c.clockwise, c.amount);
        ASSERT_GE(fan.points.size(), 3u) << c.name;
        EXPECT_NEAR(Area(fan), std::min(c.amount, 1.0f) * 10000, 1.0f) << c.name;
        // Starts inside out, so the first point replaces both limits on each axis.
        float lo[2] = {1e9f, 1e9f}, hi[2] = {-1e9f, -1e9f};
        for (const glm::vec2& p : fan.points) {
            for (int axis = 0; axis < 2; ++axis) {
                lo[axis] = std::min(lo[axis], p[axis]);
                hi[axis] = std::max(hi[axis], p[axis]);
            }
        }
        EXPECT_NEAR(lo[0], c.minX, 1e-3f) << c.name;
        EXPECT_NEAR(hi[0], c.maxX, 1e-3f) << c.name;
        EXPECT_NEAR(lo[1], c.minY, 1e-3f) << c.name;
        EXPECT_NEAR(hi[1], c.maxY, 1e-3f) << c.name;
    }
}

TEST(FillGeometry, UvsFollowThePositions) {
    const UiFan fan = FillGeometry::Build({{0, 0}, {200, 100}}, {0.5f, 0.0f}, {1.0f, 0.5f},
                                          UiFillMethod::Horizontal, 0, true, 0.5f);
    for (size_t i = 0; i < fan.points.size(); ++i) {
        // The second pair of coordinates is the far corner, not a size. At the fill edge, x = 100,
        // u is 0.75, so the image is cut off there rather than squeezed into the filled half.
        EXPECT_FLOAT_EQ(fan.uvs[i].x, 0.5f + 0.5f * fan.points[i].x / 200);
        EXPECT_FLOAT_EQ(fan.uvs[i].y, 0.5f * fan.points[i].y / 100);
    }
}

TEST(FillGeometry, NothingShowsAtZeroOrForNonsense) {
    // NaN compares false with everything, so a check for amounts at or below 0 would let it
    // through; it needs to be refused as well.
    for (const float amount : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        EXPECT_TRUE(
            FillGeometry::Build({{0, 0}, {10, 10}}, {0, 0}, {1, 1}, UiFillMethod::Radial360, 0, true, amount)
                .points.empty());
    }
}

}  // namespace
}  // namespace Engine
