/*
 * Checks a camera body that holds a virtual camera at an offset from a followed target, with
 * separate damping for each axis and for the heading. Each test changes the target, steps the
 * scene and reads the virtual camera's transform. The damping tests let one frame pass before the
 * target moves, because the first placement is exact and only later movement lags. A brain has to
 * be in the scene, and its clock setting decides which time the damping runs on.
 */
#include "engine/camera/FollowOffsetBody.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

namespace Engine {
namespace {

constexpr float FRAME = 1.0f / 60.0f;

// One virtual camera with a body following a target, shown by a brain.
class FollowOffsetBodyTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        SceneObject& main = scene.CreateObject("Main Camera");
        main.AddComponent<Camera>();
        brain = &main.AddComponent<CameraBrain>();
        target = &scene.CreateObject("target");
        SceneObject& object = scene.CreateObject("vcam");
        vcam = &object.AddComponent<VirtualCamera>();
        body = &object.AddComponent<FollowOffsetBody>();
        vcam->follow = target;
        // With the target unturned at the origin this puts the camera at (0, 5, -10), behind it
        // and above.
        body->followOffset = {0.0f, 5.0f, -10.0f};
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            scene.Step(FRAME);
        }
    }

    glm::vec3 CameraPosition() const { return vcam->GetTransform().Position(); }

    Scene scene;
    CameraBrain* brain = nullptr;
    SceneObject* target = nullptr;
    VirtualCamera* vcam = nullptr;
    FollowOffsetBody* body = nullptr;
};

TEST_F(FollowOffsetBodyTest, FirstPlacementIsExactlyAtTheOffset) {
    target->GetTransform().SetPosition({100.0f, 0.0f, 50.0f});
    Frames(1);
    EXPECT_EQ(CameraPosition(), glm::vec3(100.0f, 5.0f, 40.0f));
    // The brain shows the new placement in the same frame, not one frame late.
    EXPECT_EQ(brain->GetTransform().Position(), CameraPosition());
}

struct DampCase {
    const char* name;
    glm::vec3 damping;
    int frames;
};

class DampingPerAxis : public FollowOffsetBodyTest, public ::testing::WithParamInterface<DampCase> {};

// The target jumps 10 units along each axis; each axis closes its gap on its own damping time, 99 % of
// it within the damping time, none of it held back without damping.
TEST_P(DampingPerAxis, EachAxisClosesItsGapOnItsOwnTime) {
    const DampCase& c = GetParam();
    body->binding = FollowOffsetBody::Binding::World;
    body->damping = c.damping;
    // Uses up the undamped first placement, so that the jump below has something to lag behind.
    Frames(1);
    target->GetTransform().SetPosition({10.0f, 10.0f, 10.0f});
    Frames(c.frames);
    const float seconds = static_cast<float>(c.frames) * FRAME;
    // The wanted place is the target at (10, 10, 10) plus the offset (0, 5, -10), which is (10,
    // 15, 0).
    const glm::vec3 gap = glm::vec3(10.0f, 15.0f, 0.0f) - CameraPosition();
    for (int axis = 0; axis < 3; ++axis) {
        const float d = c.damping[axis];
        // The gap shrinks by a factor of 100 per damping time. Damping of 1 over one second leaves
        // 0.1 of the 10 units, and 1.5 over half a second leaves about 2.15. Zero damping is
        // handled apart, as it would divide by zero.
        const float expected = d > 0.0f ? 10.0f * std::exp(-std::log(100.0f) * seconds / d) : 0.0f;
        EXPECT_NEAR(gap[axis], expected, 1e-3f) << "axis " << axis;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, DampingPerAxis,
                         ::testing::Values(DampCase{"Rigid", {0.0f, 0.0f, 0.0f}, 1},
                                           DampCase{"OneSecondAllAxes", {1.0f, 1.0f, 1.0f}, 60},
                                           DampCase{"MixedAxesHalfway", {1.5f, 0.5f, 1.0f}, 30},
                                           DampCase{"OnlyYDamped", {0.0f, 2.0f, 0.0f}, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

// The binding is left at its default here, and that default turns the offset with the target. A
// yaw of 90 degrees carries (0, 5, -10) to (-10, 5, 0).
TEST_F(FollowOffsetBodyTest, TargetHeadingTurnsTheOffsetWithTheTarget) {
    body->damping = glm::vec3(0.0f);
    Frames(1);
    target->GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    Frames(1);
    const glm::vec3 p = CameraPosition();
    EXPECT_NEAR(p.x, -10.0f, 1e-4f) << "behind a target heading +x is -x";
    EXPECT_NEAR(p.y, 5.0f, 1e-4f);
    EXPECT_NEAR(p.z, 0.0f, 1e-4f);
}

TEST_F(FollowOffsetBodyTest, YawDampingLagsTheTurn) {
    body->damping = glm::vec3(0.0f);
    body->yawDamping = 1.0f;
    Frames(1);
    target->GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    Frames(30);
    // Half a damping time leaves a tenth of the turn, so the heading stands near 81 of 90 degrees.
    // After 60 more frames about 0.09 degrees remain, well inside the tolerance.
    const float expected = 90.0f * (1.0f - std::exp(-std::log(100.0f) * 0.5f));
    EXPECT_NEAR(body->Heading(), expected, 1e-2f);
    Frames(60);
    EXPECT_NEAR(body->Heading(), 90.0f, 1.0f);
}

TEST_F(FollowOffsetBodyTest, WorldBindingIgnoresTheTargetsHeading) {
    body->binding = FollowOffsetBody::Binding::World;
    body->yawDamping = 0.0f;
    target->GetTransform().SetEulerAngles({0.0f, 120.0f, 0.0f});
    Frames(1);
    EXPECT_EQ(CameraPosition(), glm::vec3(0.0f, 5.0f, -10.0f));
}

// At time scale 0 the thirty frames have no length in game time, so z stays at -10 although the
// wanted z is 0. Once the brain ignores the scale, one real second closes 99 % of that gap and
// leaves -0.1.
TEST_F(FollowOffsetBodyTest, DampingRunsOnTheBrainsClock) {
    body->binding = FollowOffsetBody::Binding::World;
    body->damping = {0.0f, 0.0f, 1.0f};
    Frames(1);
    Time::SetTimeScale(0.0f);
    target->GetTransform().SetPosition({0.0f, 0.0f, 10.0f});
    Frames(30);
    EXPECT_FLOAT_EQ(CameraPosition().z, -10.0f) << "frozen game time holds the camera";
    brain->ignoreTimeScale = true;
    Frames(60);
    EXPECT_NEAR(CameraPosition().z, -0.1f, 1e-3f);
}

// Activation counts as a first placement. Were the old position kept, one frame at a damping of 2
// would leave the camera some 481 units short of the moved target.
TEST_F(FollowOffsetBodyTest, ReactivationPlacesTheCameraAgainWithoutLag) {
    body->binding = FollowOffsetBody::Binding::World;
    body->damping = {2.0f, 2.0f, 2.0f};
    Frames(1);
    vcam->GetSceneObject().SetActive(false);
    target->GetTransform().SetPosition({0.0f, 0.0f, 500.0f});
    vcam->GetSceneObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(CameraPosition(), glm::vec3(0.0f, 5.0f, 490.0f));
}

}  // namespace
}  // namespace Engine
