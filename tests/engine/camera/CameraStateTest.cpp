#include "engine/camera/CameraState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Transform.h"

namespace Engine {
namespace {

// Degrees the view's right axis is tipped out of the horizontal plane.
float HorizonTilt(const glm::quat& rotation) {
    return glm::degrees(std::asin((rotation * glm::vec3(1.0f, 0.0f, 0.0f)).y));
}

struct MixCase {
    const char* name;
    glm::vec3 fromEuler;
    glm::vec3 toEuler;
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
    EXPECT_NEAR(glm::abs(glm::dot(end.rotation, to.rotation)), 1.0f, 1e-5f) << "ends exactly on the new view";
}

INSTANTIATE_TEST_SUITE_P(
    Table, CameraStateMix,
    ::testing::Values(MixCase{"YawAndPitchApart", {10.0f, 0.0f, 0.0f}, {58.0f, 150.0f, 0.0f}, 0.0f},
                      MixCase{"LookingDownOnTheOtherSide", {47.0f, 0.0f, 0.0f}, {20.0f, -120.0f, 0.0f}, 0.0f},
                      MixCase{"RollBlendsLinearly", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 20.0f}, 10.0f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Engine
