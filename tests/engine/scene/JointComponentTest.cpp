/*
 * Checks that a Joint component keeps its physics joint in line with the two bodies it links. Hang
 * builds a crate hanging from a block, Steps advances the physics, and the tests compare the
 * joint's id with what the physics world still holds.
 */
#include <gtest/gtest.h>

#include "PhysicsTestScene.h"
#include "engine/scene/Joint.h"

namespace Engine::Testing {
namespace {

class JointComponentTest : public PhysicsTestScene {
protected:
    // A crate pinned under a fixed block: a kinematic body, so nothing but the joint holds the crate up.
    Joint& Hang() {
        SceneObject& block = Crate("block", {0, 6, 0});
        block.GetComponent<Rigidbody>()->SetKinematic(true);
        SceneObject& crate = Crate("crate", {0, 4.5f, 0});
        Joint& joint = crate.AddComponent<Joint>();
        joint.connectedBody = block.GetComponent<Rigidbody>();
        // In the crate's own space: 4.5 + 0.75 = 5.25, halfway between the crate and the block at
        // 6.
        joint.anchor = {0, 0.75f, 0};
        return joint;
    }
};

TEST_F(JointComponentTest, JointIsMadeOnceBothBodiesExistAndHolds) {
    Joint& joint = Hang();
    // No step has run yet, so the joint does not exist in the physics world.
    EXPECT_TRUE(joint.Id().IsNull());
    Steps(60);
    EXPECT_TRUE(physics.World().IsValid(joint.Id()));
    EXPECT_NEAR(joint.GetTransform().Position().y, 4.5f, 0.1f);
}

TEST_F(JointComponentTest, ABodyRebuildRemakesTheJoint) {
    Joint& joint = Hang();
    Steps(2);
    const JointId first = joint.Id();
    // Changing the mass rebuilds the body, which invalidates the joint attached to it.
    joint.GetComponent<Rigidbody>()->mass = 3;
    Steps(2);
    EXPECT_FALSE(physics.World().IsValid(first));
    EXPECT_TRUE(physics.World().IsValid(joint.Id()));
    // Exactly one joint shows that the old one was removed and not merely replaced in the
    // component.
    EXPECT_EQ(physics.World().JointCount(), 1u);
}

TEST_F(JointComponentTest, DisablingOrLosingABodyDropsTheJoint) {
    Joint& joint = Hang();
    Steps(2);
    joint.SetEnabled(false);
    // Disabling takes effect at once, without a step in between.
    EXPECT_EQ(physics.World().JointCount(), 0u);
    Steps(60);
    EXPECT_LT(joint.GetTransform().Position().y, 0.0f) << "the crate fell once let go";

    // The first joint stays disabled, so the count of 1 below belongs to this one.
    Joint& second = Hang();
    Steps(2);
    ASSERT_EQ(physics.World().JointCount(), 1u);
    scene.Destroy(second.connectedBody->GetSceneObject());
    scene.EndFrame();
    Steps(1);
    EXPECT_EQ(physics.World().JointCount(), 0u);
    // The component may either clear its id or keep a stale one, as long as the world no longer
    // accepts it.
    EXPECT_TRUE(second.Id().IsNull() || !physics.World().IsValid(second.Id()));
}

}  // namespace
}  // namespace Engine::Testing
