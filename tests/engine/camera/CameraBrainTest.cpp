/*
 * Steps a small scene and checks which virtual camera a brain on the main camera follows, and how
 * it carries the view across when that choice changes. Results are read from the main camera's
 * transform and lens after whole frames of 1/60 s, so frame counts stand for seconds. The blend
 * tests run one frame before they raise a priority, because the first view is cut to and only a
 * later change blends. The game clock is global, so the fixture resets it before each test.
 */
#include "engine/camera/CameraBrain.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace Engine {
namespace {

constexpr float FRAME = 1.0f / 60.0f;

// A main camera with a brain, and fixed virtual cameras placed along x so a blend's weight can be
// read off the main camera's x.
class CameraBrainTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock is static state, so a time scale set by an earlier test would otherwise
        // stretch the blends of this one.
        Time::Reset();
        SceneObject& main = scene.CreateObject("Main Camera");
        camera = &main.AddComponent<Camera>();
        brain = &main.AddComponent<CameraBrain>();
    }

    // The returned reference stays in use: tests raise a priority or move the object later, and
    // the brain picks that up on the next frame.
    VirtualCamera& AddCamera(const std::string& name, int priority, float x, float fov = 60.0f) {
        SceneObject& object = scene.CreateObject(name);
        object.GetTransform().SetPosition({x, 0.0f, 0.0f});
        auto& vcam = object.AddComponent<VirtualCamera>();
        vcam.priority = priority;
        vcam.fieldOfView = fov;
        return vcam;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            scene.Step(FRAME);
        }
    }

    // Brain and camera sit on the same object, so the brain's transform is the main camera's pose.
    float X() const { return brain->GetTransform().Position().x; }

    Scene scene;
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
};

struct LiveCase {
    const char* name;
    std::vector<int> priorities;
    /// Index of a camera whose object is switched off, or -1.
    int inactive;
    /// Index of a camera whose component is disabled, or -1.
    int disabled;
    // Index into priorities, and also the x where the main camera must end up, since camera i is
    // placed at x = i.
    int expected;
};

class LiveCameraChoice : public CameraBrainTest, public ::testing::WithParamInterface<LiveCase> {};

TEST_P(LiveCameraChoice, HighestActivePriorityWinsAndTheNewestWinsATie) {
    const LiveCase& c = GetParam();
    std::vector<VirtualCamera*> cams;
    for (size_t i = 0; i < c.priorities.size(); ++i) {
        cams.push_back(&AddCamera("cam" + std::to_string(i), c.priorities[i], static_cast<float>(i)));
    }
    // Cameras are taken out only after all have been added, so the indices in the table keep
    // matching cams.
    if (c.inactive >= 0) {
        cams[static_cast<size_t>(c.inactive)]->GetSceneObject().SetActive(false);
    }
    if (c.disabled >= 0) {
        cams[static_cast<size_t>(c.disabled)]->SetEnabled(false);
    }
    Frames(1);
    ASSERT_NE(brain->LiveCamera(), nullptr);
    EXPECT_EQ(brain->LiveCamera(), cams[static_cast<size_t>(c.expected)]);
    EXPECT_FLOAT_EQ(X(), static_cast<float>(c.expected)) << "the first view is cut to, not blended";
}

// With {10, 10, 3} cameras 0 and 1 tie and the later one wins, giving x = 1. With {5, 10, 3} and
// camera 1 taken out, 5 beats 3 and the view falls back to x = 0.
INSTANTIATE_TEST_SUITE_P(Table, LiveCameraChoice,
                         ::testing::Values(LiveCase{"Highest", {5, 10, 3}, -1, -1, 1},
                                           LiveCase{"TieGoesToNewest", {10, 10, 3}, -1, -1, 1},
                                           LiveCase{"InactiveObjectSkipped", {5, 10, 3}, 1, -1, 0},
                                           LiveCase{"DisabledSkipped", {5, 10, 3}, -1, 1, 0},
                                           LiveCase{"NegativePriorities", {-4, -2, -9}, -1, -1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Newest means most recently activated, not most recently created: b wins at first because it was
// added last, then switching a off and on moves a ahead of it. No frame runs between the two
// calls, so the toggle itself must count.
TEST_F(CameraBrainTest, ReactivatedCameraWinsATieAgain) {
    VirtualCamera& a = AddCamera("a", 10, 0.0f);
    VirtualCamera& b = AddCamera("b", 10, 10.0f);
    Frames(1);
    EXPECT_EQ(brain->LiveCamera(), &b);
    a.GetSceneObject().SetActive(false);
    a.GetSceneObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(brain->LiveCamera(), &a);
}

struct BlendCase {
    const char* name;
    BlendStyle style;
    float duration;
    /// Frames after the switch (the switch frame included) and the expected weight of the new view.
    int frames;
    float weight;
};

class BlendShapes : public CameraBrainTest, public ::testing::WithParamInterface<BlendCase> {};

// Position and lens are checked against one weight. At 0.15625, for example, x is 1.5625 and the
// field of view is 46.25.
TEST_P(BlendShapes, WeightFollowsTheStyle) {
    const BlendCase& c = GetParam();
    AddCamera("from", 10, 0.0f, 40.0f);
    VirtualCamera& to = AddCamera("to", 5, 10.0f, 80.0f);
    Frames(1);
    // Set before the frame that sees the new priority, because a blend takes its style and
    // duration at the moment of the change.
    brain->defaultBlend = {c.style, c.duration, nullptr};
    to.priority = 20;
    Frames(c.frames);
    EXPECT_NEAR(X(), 10.0f * c.weight, 1e-3f);
    EXPECT_NEAR(camera->fieldOfView, 40.0f + 40.0f * c.weight, 1e-3f) << "the lens blends with the pose";
}

// The switch frame already advances the blend, so 15 frames of a one-second blend give t = 0.25.
// EaseIn is then t * t = 0.0625, and EaseInOut is 3t² - 2t³ = 0.1875 - 0.03125 = 0.15625. Over two
// seconds, 60 frames reach only t = 0.5.
INSTANTIATE_TEST_SUITE_P(
    Table, BlendShapes,
    ::testing::Values(BlendCase{"CutIsInstant", BlendStyle::Cut, 1.0f, 1, 1.0f},
                      BlendCase{"ZeroDurationCuts", BlendStyle::EaseInOut, 0.0f, 1, 1.0f},
                      BlendCase{"LinearHalfway", BlendStyle::Linear, 1.0f, 30, 0.5f},
                      BlendCase{"EaseInQuarter", BlendStyle::EaseIn, 1.0f, 15, 0.0625f},
                      BlendCase{"EaseInHalfway", BlendStyle::EaseIn, 1.0f, 30, 0.25f},
                      BlendCase{"EaseInOutQuarter", BlendStyle::EaseInOut, 1.0f, 15, 0.15625f},
                      BlendCase{"EaseInOutHalfway", BlendStyle::EaseInOut, 1.0f, 30, 0.5f},
                      BlendCase{"EaseInOutDone", BlendStyle::EaseInOut, 1.0f, 60, 1.0f},
                      BlendCase{"LongBlendStillRunning", BlendStyle::Linear, 2.0f, 60, 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

// The running blend keeps the linear second it started with. Changing the default to a cut at
// frame 30 must not end it: frame 45 still shows x = 7.5, and the blend finishes at frame 60.
TEST_F(CameraBrainTest, BlendUsesTheDefaultBlendAtTheMomentOfTheChange) {
    AddCamera("from", 10, 0.0f);
    VirtualCamera& to = AddCamera("to", 5, 10.0f);
    Frames(1);
    brain->defaultBlend = {BlendStyle::Linear, 1.0f, nullptr};
    to.priority = 20;
    Frames(30);
    brain->defaultBlend = {BlendStyle::Cut, 0.0f, nullptr};
    Frames(15);
    EXPECT_NEAR(X(), 7.5f, 1e-3f);
    EXPECT_TRUE(brain->IsBlending());
    Frames(15);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_FLOAT_EQ(X(), 10.0f);
}

// The second change starts a new full-length blend from the mixed view at x = 5, not from a or b.
// It covers 15 units in 60 frames, so its first frame adds 0.25, frame 30 shows 5 + 7.5 = 12.5,
// and frame 60 lands on 20.
TEST_F(CameraBrainTest, ChangeMidBlendContinuesFromTheViewOnScreen) {
    AddCamera("a", 10, 0.0f);
    VirtualCamera& b = AddCamera("b", 5, 10.0f);
    VirtualCamera& c = AddCamera("c", 5, 20.0f);
    Frames(1);
    brain->defaultBlend = {BlendStyle::Linear, 1.0f, nullptr};
    b.priority = 20;
    Frames(30);
    ASSERT_NEAR(X(), 5.0f, 1e-3f);
    c.priority = 30;
    Frames(1);
    EXPECT_NEAR(X(), 5.0f + 15.0f / 60.0f, 1e-3f) << "no jump when the target changes mid-blend";
    Frames(29);
    EXPECT_NEAR(X(), 12.5f, 1e-3f);
    Frames(30);
    EXPECT_EQ(brain->LiveCamera(), &c);
    EXPECT_FLOAT_EQ(X(), 20.0f);
}

// The outgoing view is read again each frame instead of being frozen at the switch. At frame 30
// the weight is 0.5, so a at -10 and b at 10 average to 0; a frozen start at x = 0 would give 5.
TEST_F(CameraBrainTest, OldCameraKeepsMovingWhileItFadesOut) {
    VirtualCamera& a = AddCamera("a", 10, 0.0f);
    VirtualCamera& b = AddCamera("b", 5, 10.0f);
    Frames(1);
    brain->defaultBlend = {BlendStyle::Linear, 1.0f, nullptr};
    b.priority = 20;
    Frames(29);
    a.GetTransform().SetPosition({-10.0f, 0.0f, 0.0f});
    Frames(1);
    EXPECT_NEAR(X(), 0.0f, 1e-3f);
}

// The old camera goes off before the blend's first frame, so the blend has to start from the view
// seen on the frame before. Half of the way from 0 to 10 is 5.
TEST_F(CameraBrainTest, OldCameraSwitchedOffLeavesItsLastView) {
    VirtualCamera& a = AddCamera("a", 10, 0.0f);
    VirtualCamera& b = AddCamera("b", 5, 10.0f);
    Frames(1);
    brain->defaultBlend = {BlendStyle::Linear, 1.0f, nullptr};
    b.priority = 20;
    a.GetSceneObject().SetActive(false);
    Frames(30);
    EXPECT_NEAR(X(), 5.0f, 1e-3f);
}

struct ClockCase {
    const char* name;
    float timeScale;
    bool ignoreTimeScale;
    float weightAfterHalfARealSecond;
};

class BlendClock : public CameraBrainTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(BlendClock, BlendRunsOnGameTimeUnlessTold) {
    const ClockCase& c = GetParam();
    AddCamera("from", 10, 0.0f);
    VirtualCamera& to = AddCamera("to", 5, 10.0f);
    Frames(1);
    Time::SetTimeScale(c.timeScale);
    brain->ignoreTimeScale = c.ignoreTimeScale;
    brain->defaultBlend = {BlendStyle::Linear, 1.0f, nullptr};
    to.priority = 20;
    Frames(30);
    EXPECT_NEAR(X(), 10.0f * c.weightAfterHalfARealSecond, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Table, BlendClock,
                         ::testing::Values(ClockCase{"Scaled", 1.0f, false, 0.5f},
                                           ClockCase{"SlowMotionStretchesIt", 0.5f, false, 0.25f},
                                           ClockCase{"FastTimeShortensIt", 1.35f, false, 0.675f},
                                           ClockCase{"UnscaledIgnoresSlowMotion", 0.5f, true, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The aim point is the target plus the offset, (10, 0, 10), seen from the origin. Its direction
// has equal x and z parts, each the square root of one half.
TEST_F(CameraBrainTest, LookAtTargetTurnsTheCamera) {
    VirtualCamera& cam = AddCamera("cam", 10, 0.0f);
    SceneObject& target = scene.CreateObject("target");
    target.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    cam.lookAt = &target;
    cam.lookAtOffset = {0.0f, 0.0f, 10.0f};
    Frames(1);
    const glm::vec3 forward = brain->GetTransform().Forward();
    EXPECT_NEAR(forward.x, glm::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(forward.z, glm::sqrt(0.5f), 1e-4f);
}

// The brain's offsets go on the main camera only. Output() keeps the plain view, so 40 + 5 shows
// on the lens while the output still says 40.
TEST_F(CameraBrainTest, OffsetsLieOverTheViewWithoutReachingTheNextBlend) {
    AddCamera("from", 10, 0.0f, 40.0f);
    VirtualCamera& to = AddCamera("to", 5, 10.0f, 80.0f);
    brain->fieldOfViewOffset = 5.0f;
    brain->rotationOffset = QuatFromEuler({0.4f, -0.3f, 0.2f});
    Frames(1);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 45.0f);
    EXPECT_FLOAT_EQ(brain->Output().fieldOfView, 40.0f);
    EXPECT_EQ(brain->GetTransform().Position(), brain->Output().position)
        << "the turn leaves the eye in place";
    // Only the size of the turn is compared. An offset applied in the view's own axes comes out of
    // this product conjugated by the view's rotation, which changes its axis but not its angle.
    EXPECT_NEAR(glm::angle(brain->GetTransform().Rotation() * glm::inverse(brain->Output().rotation)),
                glm::angle(brain->rotationOffset), 1e-4f);

    brain->defaultBlend = {BlendStyle::Linear, 1.0f, nullptr};
    to.priority = 20;
    brain->fieldOfViewOffset = 0.0f;
    brain->rotationOffset = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    // Halfway from 40 to 80 is 60. Had the widened 45 become the start of the blend, the result
    // would be 62.5.
    Frames(30);
    EXPECT_NEAR(camera->fieldOfView, 60.0f, 1e-3f) << "the blend starts from the lens, not the widened one";
    EXPECT_EQ(brain->GetTransform().Rotation(), brain->Output().rotation);
}

// With no virtual camera in the scene, the brain must leave the position alone instead of writing
// a default view over it.
TEST_F(CameraBrainTest, NoCameraLeavesTheMainCameraWhereItIs) {
    brain->GetTransform().SetPosition({3.0f, 4.0f, 5.0f});
    Frames(2);
    EXPECT_EQ(brain->LiveCamera(), nullptr);
    EXPECT_FLOAT_EQ(X(), 3.0f);
}

}  // namespace
}  // namespace Engine
