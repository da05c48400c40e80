/*
 * Moves positions along point paths and checks where they are at given times. The PathTrack tests
 * call Begin and then ask PositionAt directly, with setters that do nothing, while the PathTween
 * tests run a path through TweenManager and watch what its callbacks write. The main distinction
 * is how time is shared out: by length at constant speed, or equally among the segments.
 */
#include "engine/tween/PathTrack.h"

#include "engine/tween/TweenManager.h"

#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

namespace Engine {
namespace {

// The gaps differ, from about 10.5 to 17.3 units, so the two ways of sharing out time give
// different motion.
const std::vector<glm::vec3> ORBIT{{15, 2, 2},   {10, 4, 12}, {0, 6, 15},
                                   {-10, 8, 10}, {-13, 9, 0}, {0, 12, -11}};

// Distance from `point` to the nearest position the path moves through, sampled finely.
float ClosestApproach(const PathTrack& track, const glm::vec3& point) {
    float best = 1e9f;
    // The straight path is about 61 long, which puts samples roughly 0.003 apart, well within the
    // 0.02 allowed below.
    for (int i = 0; i <= 20000; ++i) {
        best = std::min(best, glm::distance(track.PositionAt(static_cast<float>(i) / 20000.0f), point));
    }
    return best;
}

struct PathCase {
    PathInterpolation interpolation;
    bool constantSpeed;
};

class PathThroughPoints : public ::testing::TestWithParam<PathCase> {};

TEST_P(PathThroughPoints, PassesThroughEveryPointAndEndsOnTheLast) {
    PathOptions options;
    options.interpolation = GetParam().interpolation;
    options.constantSpeed = GetParam().constantSpeed;
    // With no getter there is no current position to start from, so the path begins at the first
    // point.
    PathTrack track(
        nullptr, [](glm::vec3) {}, ORBIT, options);
    track.Begin();
    for (const glm::vec3& p : ORBIT) {
        EXPECT_LT(ClosestApproach(track, p), 0.02f);
    }
    // The ends are compared exactly, so rounding in the curve must not leave an object slightly
    // off its target.
    EXPECT_EQ(track.PositionAt(0.0f), ORBIT.front());
    EXPECT_EQ(track.PositionAt(1.0f), ORBIT.back());
}

INSTANTIATE_TEST_SUITE_P(Modes, PathThroughPoints,
                         ::testing::Values(PathCase{PathInterpolation::Linear, false},
                                           PathCase{PathInterpolation::Linear, true},
                                           PathCase{PathInterpolation::CatmullRom, false},
                                           PathCase{PathInterpolation::CatmullRom, true}));

TEST(PathTrack, EqualTimePerSegmentHitsThePointsOnTheBeat) {
    PathOptions options;
    options.constantSpeed = false;
    PathTrack track(
        nullptr, [](glm::vec3) {}, ORBIT, options);
    track.Begin();
    for (size_t k = 0; k < ORBIT.size(); ++k) {
        // Six points make five segments, so point k is due at k / 5.
        const glm::vec3 p = track.PositionAt(static_cast<float>(k) / static_cast<float>(ORBIT.size() - 1));
        EXPECT_LT(glm::distance(p, ORBIT[k]), 1e-4f) << k;
    }
}

TEST(PathTrack, ConstantSpeedSpreadsTimeByLength) {
    const std::vector<glm::vec3> uneven{{0, 0, 0}, {1, 0, 0}, {10, 0, 0}};
    PathOptions options;
    options.interpolation = PathInterpolation::Linear;
    PathTrack even(
        nullptr, [](glm::vec3) {}, uneven, options);
    even.Begin();
    // Half of the total length of 10. Constant speed is the default, since these options set only
    // the interpolation.
    EXPECT_NEAR(even.PositionAt(0.5f).x, 5.0f, 1e-4f);
    options.constantSpeed = false;
    PathTrack perSegment(
        nullptr, [](glm::vec3) {}, uneven, options);
    perSegment.Begin();
    // Two segments get half the time each, so 0.5 falls on the middle point at x = 1.
    EXPECT_NEAR(perSegment.PositionAt(0.5f).x, 1.0f, 1e-4f);
}

TEST(PathTween, StartsFromTheCurrentPositionAndReportsTheDirection) {
    TweenManager tweens;
    glm::vec3 camera(0.0f, 0.0f, -4.0f);
    glm::vec3 heading(0.0f);
    PathOptions options;
    options.interpolation = PathInterpolation::Linear;
    options.direction = [&](glm::vec3 d) { heading = d; };
    // The getter's position becomes the first point, so the path runs from z = -4 to 8, a length
    // of 12. With linear easing, half the time covers 6 and reaches z = 2.
    tweens
        .Path([&] { return camera; }, [&](glm::vec3 p) { camera = p; }, {{0, 0, 0}, {0, 0, 8}}, 1.0f,
              std::move(options))
        .SetEase(EaseType::Linear);
    tweens.Update(0.5f, 0.5f);
    EXPECT_NEAR(camera.z, 2.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(heading, glm::vec3(0, 0, 1)), 0.0f, 1e-5f);
    tweens.Update(0.5f, 0.5f);
    EXPECT_EQ(camera, glm::vec3(0, 0, 8));
    // No path remains ahead at the end, yet the heading must still be that of the last stretch and
    // not zero.
    EXPECT_NEAR(glm::distance(heading, glm::vec3(0, 0, 1)), 0.0f, 1e-5f);
}

TEST(PathTween, NoPointsAndNoGetterWritesNothingButStillCompletes) {
    TweenManager tweens;
    bool written = false;
    bool completed = false;
    // An empty list and no getter leave no position to write, but code waiting for completion must
    // still be called.
    tweens
        .Path(
            nullptr, [&](glm::vec3) { written = true; }, {}, 0.25f)
        .OnComplete([&] { completed = true; });
    // Goes past the 0.25 duration in one step, so a single update has to finish the tween.
    tweens.Update(0.5f, 0.5f);
    EXPECT_FALSE(written);
    EXPECT_TRUE(completed);
}

}  // namespace
}  // namespace Engine
