/*
 * Checks the basic tools under the scene: the frame clock, seeded random numbers, transform
 * conventions and hierarchy, change watchers, and events whose subscribers belong to scene
 * objects. The clock and the random generator are global, so their tests reset or seed them first.
 * The transform and event tests each build their own scene. Together they pin down conventions
 * such as +z forward and angles in degrees.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

using namespace Engine;

namespace {

TEST(TimeTest, FixedStepsFollowTheScaledAccumulator) {
    Time::Reset();
    Time::SetTimeScale(1.35f);
    Time::SetFixedDeltaTime(0.02f);
    int steps = 0;
    for (int frame = 0; frame < 60; ++frame) {
        Time::BeginFrame(1.0f / 60);
        // A frame may hold no step, one or several. Each BeginFixedStep that returns true is
        // closed by EndFixedStep, and between the two deltaTime reports the fixed step instead of
        // the frame's length.
        while (Time::BeginFixedStep()) {
            EXPECT_FLOAT_EQ(Time::deltaTime(), 0.02f);
            Time::EndFixedStep();
            ++steps;
        }
    }
    // One real second at 1.35x is 67.5 steps of 0.02 s.
    EXPECT_NEAR(steps, 67, 1);
    // After the loop time() is back on the frame clock: scaled time reads 1.35 s while unscaled
    // time reads 1 s.
    EXPECT_NEAR(Time::time(), 1.35f, 1e-4f);
    EXPECT_NEAR(Time::unscaledTime(), 1.0f, 1e-4f);
}

// Whole-number ranges leave out their upper end, and float ranges may reach it. An empty
// whole-number range returns its single bound.
TEST(RandomTest, RangesHonourTheirEnds) {
    Random::Seed(7);
    bool sawLow = false;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        sawLow = sawLow || v == 0;
        const float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawLow);
    EXPECT_EQ(Random::Range(5, 5), 5);
    Random::Seed(42);
    const int a = Random::Range(0, 1000000);
    Random::Seed(42);
    EXPECT_EQ(Random::Range(0, 1000000), a) << "a seed repeats the run";
}

// Angles are pitch, yaw and roll in degrees. Yaw turns from +z towards +x.
TEST(TransformTest, HeadingAndEulerConventions) {
    Scene scene;
    SceneObject& o = scene.CreateObject("o");
    struct Case {
        glm::vec3 euler;
        glm::vec3 forward;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}},
        {{0, 90, 0}, {1, 0, 0}},
        {{0, -90, 0}, {-1, 0, 0}},
        {{90, 0, 0}, {0, -1, 0}},  // positive pitch looks down
        {{0, 30, 0}, {std::sin(glm::radians(30.0f)), 0, std::cos(glm::radians(30.0f))}},
    };
    for (const Case& c : cases) {
        o.GetTransform().SetEulerAngles(c.euler);
        const glm::vec3 f = o.GetTransform().Forward();
        EXPECT_NEAR(glm::distance(f, c.forward), 0, 1e-5f) << c.euler.x << "," << c.euler.y;
    }
    // Read back, a yaw of 250 must stay 250 and not come out as -110.
    o.GetTransform().SetEulerAngles({10, 250, 30});
    const glm::vec3 back = o.GetTransform().EulerAngles();
    EXPECT_NEAR(back.x, 10, 1e-3f);
    EXPECT_NEAR(back.y, 250, 1e-3f);
    EXPECT_NEAR(back.z, 30, 1e-3f);
}

// The local offset (0, 0, 2) turns to (2, 0, 0) under a parent yawed by 90 degrees, so from x = 10
// the child stands at (12, 0, 0). Detaching rewrites the local pose to keep that place, and later
// moves of the old parent no longer reach the child.
TEST(TransformTest, ChildrenFollowParentAndKeepWorldOnReparent) {
    Scene scene;
    SceneObject& parent = scene.CreateObject("parent");
    SceneObject& child = scene.CreateObject("child", &parent);
    child.GetTransform().SetLocalPosition({0, 0, 2});
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetEulerAngles({0, 90, 0});
    EXPECT_NEAR(glm::distance(child.GetTransform().Position(), glm::vec3(12, 0, 0)), 0, 1e-5f);
    child.SetParent(nullptr);
    EXPECT_NEAR(glm::distance(child.GetTransform().Position(), glm::vec3(12, 0, 0)), 0, 1e-5f);
    parent.GetTransform().SetPosition({0, 0, 0});
    EXPECT_NEAR(glm::distance(child.GetTransform().Position(), glm::vec3(12, 0, 0)), 0, 1e-5f);
    child.GetTransform().LookAt({12, 0, 5});
    EXPECT_NEAR(glm::distance(child.GetTransform().Forward(), glm::vec3(0, 0, 1)), 0, 1e-5f);
}

TEST(TransformTest, PositionAndRotationTogetherLandAsSetOneAfterTheOther) {
    Scene scene;
    SceneObject& parent = scene.CreateObject("parent");
    // An offset, turned and unevenly scaled parent makes each part of the conversion from world to
    // local matter.
    parent.GetTransform().SetPosition({3, -2, 7});
    parent.GetTransform().SetEulerAngles({20, 135, -10});
    parent.GetTransform().SetLocalScale({2, 0.5f, 1});
    SceneObject& apart = scene.CreateObject("apart", &parent);
    SceneObject& together = scene.CreateObject("together", &parent);
    const glm::vec3 world(1.25f, 4.5f, -3.0f);
    const glm::quat rotation = QuatFromEuler({-35, 80, 12});
    apart.GetTransform().SetPosition(world);
    apart.GetTransform().SetRotation(rotation);
    together.GetTransform().SetPositionAndRotation(world, rotation);
    // Compared exactly, not within a tolerance: the joint setter must give the very same local
    // values as the two separate ones.
    EXPECT_EQ(together.GetTransform().LocalPosition(), apart.GetTransform().LocalPosition());
    EXPECT_EQ(together.GetTransform().LocalRotation(), apart.GetTransform().LocalRotation());
}

// The physics visits only what it heard of, so a change it misses is a body left behind.
TEST(TransformTest, WatcherHearsEveryChangeOfItsTransformAndNothingElse) {
    struct Heard : Transform::Watcher {
        void OnTransformChanged(int32_t key) override { keys.push_back(key); }
        std::vector<int32_t> keys;
    };
    Scene scene;
    SceneObject& parent = scene.CreateObject("parent");
    SceneObject& child = scene.CreateObject("child", &parent);
    SceneObject& other = scene.CreateObject("other");
    Heard heard;
    child.GetTransform().Watch(&heard, 7);
    // Runs one change and tells whether it was reported. The list is emptied first, so an earlier
    // report cannot count for this change.
    const auto heardOf = [&](const std::function<void()>& change) {
        heard.keys.clear();
        change();
        // Reading the pose clears the dirty mark, so the next change is heard again.
        child.GetTransform().LocalToWorld();
        return !heard.keys.empty();
    };

    EXPECT_TRUE(heardOf([&] { child.GetTransform().SetLocalPosition({1, 0, 0}); }));
    // The watcher gets back the key it was registered with, which lets one watcher tell many
    // transforms apart.
    EXPECT_EQ(heard.keys, std::vector<int32_t>{7});
    EXPECT_TRUE(heardOf([&] { parent.GetTransform().SetEulerAngles({0, 90, 0}); }));
    EXPECT_TRUE(heardOf([&] { child.SetParent(&other); }));
    // A layer change is reported too, although the pose stays the same.
    EXPECT_TRUE(heardOf([&] { child.SetLayer(3); }));
    EXPECT_FALSE(heardOf([&] { child.SetLayer(3); })) << "the same layer again is no change";
    EXPECT_FALSE(heardOf([&] { parent.GetTransform().SetPosition({5, 0, 0}); })) << "not its parent now";
    // Watching with null ends the registration, so moving the current parent goes unheard.
    child.GetTransform().Watch(nullptr, 0);
    EXPECT_FALSE(heardOf([&] { other.GetTransform().SetPosition({0, 2, 0}); }));
}

// The first Invoke adds 1 and 10. Destroy takes effect only at the end of a frame, so a step has
// to run before the second Invoke, which then adds just 1 and makes 12.
TEST(EventTest, SubscribersLeaveWhenDestroyed) {
    Scene scene;
    SceneObject& a = scene.CreateObject("a");
    SceneObject& b = scene.CreateObject("b");
    Event<int> event;
    int sum = 0;
    event.Subscribe(a, [&](int v) { sum += v; });
    event.Subscribe(b, [&](int v) { sum += 10 * v; });
    event.Invoke(1);
    EXPECT_EQ(sum, 11);
    scene.Destroy(b);
    scene.Step(0.01f);
    event.Invoke(1);
    EXPECT_EQ(sum, 12);
    EXPECT_EQ(event.Count(), 1u);
}

}  // namespace
