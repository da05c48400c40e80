/*
 * Checks the mixing of two camera views by weight, without a scene or a clock. Position and field
 * of view mix linearly. Rotation has two modes: normally the turn keeps level views level and
 * blends roll separately, and when both views have a look-at target the mixed view keeps aiming at
 * it.
 */
#include "engine/camera/CameraState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Transform.h"

namespace Engine {
namespace {

// Degrees the view's right axis is tipped out of the horizontal plane.
float HorizonTilt(const glm::quat& rotation) {
    // The rotated axis has length one, so its y is the sine of the tilt and a pure roll of 20
    // degrees reads as 20.
    return glm::degrees(std::asin((rotation * glm::vec3(1.0f, 0.0f, 0.0f)).y));
}

struct MixCase {
    const char* name;
    glm::vec3 fromEuler;
    glm::vec3 toEuler;
    // Zero also turns on the check that the horizon is level at weights 0.25 and 0.75, not just
    // halfway.
    float expectedTiltHalfway;
};

class CameraStateMix : public ::testing::TestWithParam<MixCase> {};

TEST_P(CameraStateMix, UprightViewsStayUprightAndRollBlendsOnItsOwn) {
    const MixCase& c = GetParam();
    const CameraState from{{0.0f, 0.0f, 0.0f}, QuatFromEuler(c.fromEuler), 40.0f};
    const CameraState to{{10.0f, 20.0f, 0.0f}, QuatFromEuler(c.toEuler), 80.0f};
    for (float w : {0.25f, 0.5f, 0.75f}) {
        const CameraState mixed = CameraState::Mix(from, to, w);
        if (c.expectedTiltHalfway == 0.0f) {
            EXPECT_NEAR(HorizonTilt(mixed.rotation), 0.0f, 1e-3f) << "weight " << w;
        }
    }
    const CameraState half = CameraState::Mix(from, to, 0.5f);
    EXPECT_NEAR(HorizonTilt(half.rotation), c.expectedTiltHalfway, 0.05f);
    EXPECT_EQ(half.position, glm::vec3(5.0f, 10.0f, 0.0f));
    EXPECT_FLOAT_EQ(half.fieldOfView, 60.0f);
    const CameraState end = CameraState::Mix(from, to, 1.0f);
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped.
    EXPECT_NEAR(glm::abs(glm::dot(end.rotation, to.rotation)), 1.0f, 1e-5f) << "ends exactly on the new view";
}

INSTANTIATE_TEST_SUITE_P(
    Table, CameraStateMix,
    ::testing::Values(MixCase{"YawAndPitchApart", {10.0f, 0.0f, 0.0f}, {58.0f, 150.0f, 0.0f}, 0.0f},
                      MixCase{"LookingDownOnTheOtherSide", {47.0f, 0.0f, 0.0f}, {20.0f, -120.0f, 0.0f}, 0.0f},
                      MixCase{"RollBlendsLinearly", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 20.0f}, 10.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// Behind a car, then beside it: a plain turn would swing the car out of a portrait frame halfway.
TEST(CameraStateMixLookAt, WatchedTargetStaysOnTheViewAxis) {
    const glm::vec3 car{0.0f, 0.0f, 0.0f};
    CameraState behind{{0.0f, 6.0f, -12.0f}, LookRotation(car - glm::vec3(0.0f, 6.0f, -12.0f)), 60.0f};
    CameraState beside{{15.0f, 2.0f, 2.0f}, LookRotation(car - glm::vec3(15.0f, 2.0f, 2.0f)), 60.0f};
    behind.hasLookAt = beside.hasLookAt = true;
    for (float w : {0.25f, 0.5f, 0.75f}) {
        const CameraState mixed = CameraState::Mix(behind, beside, w);
        const glm::vec3 toCar = glm::normalize(car - mixed.position);
        // Both unit vectors coincide when their dot product is 1, so this holds the car on the
        // view axis from the position that was mixed, not just from the end points.
        EXPECT_NEAR(glm::dot(mixed.rotation * glm::vec3(0.0f, 0.0f, 1.0f), toCar), 1.0f, 1e-5f)
            << "weight " << w;
        EXPECT_NEAR(HorizonTilt(mixed.rotation), 0.0f, 1e-3f);
    }
    // Aiming needs a target on both sides; with one flag cleared the mix falls back to the plain
    // turn and its result carries no target.
    beside.hasLookAt = false;
    const CameraState turned = CameraState::Mix(behind, beside, 0.5f);
    EXPECT_FALSE(turned.hasLookAt) << "one view without a target turns instead of aiming";
}

}  // namespace
}  // namespace Engine
