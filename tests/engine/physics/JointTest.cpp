#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "PhysicsFixtures.h"

namespace Engine::Testing {
namespace {

// A static block with a box hanging 1.5 below it, pinned at the block's underside.
struct Pendulum {
    PhysicsWorld world;
    BodyId top;
    BodyId bob;
    glm::vec3 anchor{0, 4.5f, 0};

    Pendulum() {
        top = world.CreateBody(StaticBox({0, 5, 0}, glm::vec3(0.5f)));
        bob = world.CreateBody(DynamicBox({0, 3, 0}, 0.25f));
    }
    JointId Pin(float swingDegrees) {
        JointDef def;
        def.bodyA = top;
        def.bodyB = bob;
        def.anchor = anchor;
        def.axis = {0, -1, 0};
        def.swingLimit = glm::radians(swingDegrees);
        return world.CreateJoint(def);
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            world.Step(STEP);
        }
    }
    float SwingDegrees() const {
        const glm::vec3 arm = glm::normalize(world.GetPosition(bob) - anchor);
        return glm::degrees(std::acos(glm::clamp(glm::dot(arm, glm::vec3(0, -1, 0)), -1.0f, 1.0f)));
    }
};

TEST(JointTest, APinnedBodyHangsInsteadOfFalling) {
    Pendulum p;
    ASSERT_FALSE(p.Pin(60).IsNull());
    p.Steps(100);
    EXPECT_NEAR(glm::distance(p.world.GetPosition(p.bob), p.anchor), 1.5f, 0.05f);
    EXPECT_LT(p.SwingDegrees(), 1.0f) << "the limit cone is centred on the axis it was made with";

    Pendulum loose;
    loose.Steps(100);
    EXPECT_LT(loose.world.GetPosition(loose.bob).y, -10.0f);
}

// Bullet's limits are soft: a hard knock may pass one by a few degrees before it pulls the limb back.
TEST(JointTest, SwingIsHeldNearItsLimit) {
    auto widestSwing = [](float limit) {
        Pendulum p;
        p.Pin(limit);
        p.world.SetLinearVelocity(p.bob, {6, 0, 0});
        float widest = 0;
        for (int i = 0; i < 100; ++i) {
            p.Steps(1);
            widest = std::max(widest, p.SwingDegrees());
        }
        return widest;
    };
    const float tight = widestSwing(15), loose = widestSwing(50), free = widestSwing(175);
    EXPECT_GT(tight, 10.0f);
    EXPECT_LT(tight, 30.0f);
    EXPECT_GT(loose, 45.0f);
    EXPECT_LT(loose, 65.0f);
    EXPECT_GT(free, 90.0f) << "without a limit the same push swings it over the horizontal";
}

TEST(JointTest, DestroyingABodyTakesItsJointsWithIt) {
    Pendulum p;
    const JointId joint = p.Pin(45);
    ASSERT_TRUE(p.world.IsValid(joint));
    EXPECT_EQ(p.world.JointCount(), 1u);
    p.world.DestroyBody(p.bob);
    EXPECT_FALSE(p.world.IsValid(joint));
    EXPECT_EQ(p.world.JointCount(), 0u);
    p.Steps(5);
    // A stale id is ignored, and its slot is reused under a new generation.
    p.world.DestroyJoint(joint);
    p.bob = p.world.CreateBody(DynamicBox({0, 3, 0}, 0.25f));
    const JointId again = p.Pin(45);
    EXPECT_TRUE(p.world.IsValid(again));
    EXPECT_FALSE(p.world.IsValid(joint));
}

TEST(JointTest, UnusableDefinitionsMakeNoJoint) {
    Pendulum p;
    JointDef sameBody;
    sameBody.bodyA = p.bob;
    sameBody.bodyB = p.bob;
    JointDef missingBody;
    missingBody.bodyA = p.top;
    JointDef noAxis;
    noAxis.bodyA = p.top;
    noAxis.bodyB = p.bob;
    noAxis.axis = glm::vec3(0);
    for (const JointDef& def : {sameBody, missingBody, noAxis}) {
        EXPECT_TRUE(p.world.CreateJoint(def).IsNull());
    }
    EXPECT_EQ(p.world.JointCount(), 0u);
}

// Islands are built from what is awake and what reaches it: a ball landing on one of two sleeping
// boxes must wake the box joined to it and the box touching it, the way Bullet's own islands would.
TEST(JointTest, WhatIsJoinedToOrTouchesABodyThatIsHitWakesWithIt) {
    PhysicsWorld world;
    world.CreateBody(Ground());
    BodyId boxes[3];
    for (int i = 0; i < 3; ++i) {
        BodyDef def = DynamicBox({i * 1.0f, 0.5f, i == 1 ? 0.0f : 3.0f * (i - 1)});
        def.allowSleep = true;
        boxes[i] = world.CreateBody(def);
    }
    // 0 and 1 three apart, joined; 2 beside 1, touching it.
    world.SetPosition(boxes[0], {0.0f, 0.5f, -3.0f});
    world.SetPosition(boxes[2], {1.0f, 0.5f, 0.0f});
    JointDef def;
    def.bodyA = boxes[0];
    def.bodyB = boxes[1];
    def.anchor = {0.0f, 0.5f, -1.5f};
    def.axis = {0.0f, 0.0f, 1.0f};
    ASSERT_FALSE(world.CreateJoint(def).IsNull());
    for (int i = 0; i < 100; ++i) {
        world.Step(STEP);
    }
    for (const BodyId box : boxes) {
        ASSERT_FALSE(world.IsMoving(box)) << "all asleep before the hit";
    }
    BodyDef ball;
    ball.shape = ShapeDef::Sphere(0.3f);
    ball.position = {0.0f, 3.0f, 0.0f};
    ball.mass = 5.0f;
    world.CreateBody(ball);
    bool woke[3] = {false, false, false};
    for (int i = 0; i < 60; ++i) {
        world.Step(STEP);
        for (int b = 0; b < 3; ++b) {
            woke[b] = woke[b] || world.IsMoving(boxes[b]);
        }
    }
    EXPECT_TRUE(woke[1]) << "hit";
    EXPECT_TRUE(woke[0]) << "joined";
    EXPECT_TRUE(woke[2]) << "touching";
}

}  // namespace
}  // namespace Engine::Testing
