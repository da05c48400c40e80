/*
 * Checks how a Rigidbody is built, moved and changed, and how its transform follows. Objects get
 * their bodies at the first sync or step, so the tests set values both before and after that
 * point. The expected positions come from simple motion over steps of 0.02 s, with tolerances for
 * resting contact.
 */
#include <gtest/gtest.h>

#include "PhysicsTestScene.h"

namespace Engine::Testing {
namespace {

class RigidbodyTest : public PhysicsTestScene {};

TEST_F(RigidbodyTest, FallsOntoStaticGroundAndRestsWithTransformFollowing) {
    Ground();
    SceneObject& crate = Crate("crate", {0, 3, 0});
    crate.GetTransform().SetLocalScale({1, 1, 1});
    Rigidbody& body = *crate.GetComponent<Rigidbody>();

    // After 0.2 s the crate has dropped only about 0.2 units and is still in the air, so this
    // compares body and transform in free motion.
    Steps(10);
    const float falling = crate.GetTransform().Position().y;
    EXPECT_LT(falling, 3.0f);
    EXPECT_FLOAT_EQ(falling, body.Position().y);

    // Falling 2.5 units takes about 0.7 s; the rest of the 3 s lets the crate settle.
    Steps(140);
    EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.02f);
    EXPECT_NEAR(glm::length(body.Velocity()), 0.0f, 0.05f);
    // A quaternion and its negative are the same rotation, so the absolute dot product is
    // compared; 1 means the crate has not turned.
    EXPECT_NEAR(std::abs(glm::dot(crate.GetTransform().Rotation(), glm::quat(1, 0, 0, 0))), 1.0f, 1e-3f);
}

TEST_F(RigidbodyTest, ChildCollidersMakeOneBody) {
    Ground();
    // Builds the ground's body first, so that it is part of the starting count.
    physics.SyncTransforms();
    const size_t before = physics.World().BodyCount();
    SceneObject& sled = scene.CreateObject("sled");
    sled.GetTransform().SetPosition({0, 2, 0});
    for (float x : {-1.5f, 1.5f}) {
        SceneObject& runner = scene.CreateObject("runner", &sled);
        runner.GetTransform().SetLocalPosition({x, 0, 0});
        runner.AddComponent<BoxCollider>();
    }
    physics.SyncTransforms();
    ASSERT_EQ(physics.World().BodyCount(), before + 2) << "static colliders until the body comes";
    // Added last, it takes over the colliders already below it.
    sled.AddComponent<Rigidbody>();
    physics.SyncTransforms();
    // The two static bodies give way to a single one for the sled.
    EXPECT_EQ(physics.World().BodyCount(), before + 1);

    // The runners ride the sled: it lands level on both, and they keep their places on it.
    Steps(150);
    EXPECT_NEAR(sled.GetTransform().Position().y, 0.5f, 0.02f);
    EXPECT_NEAR(std::abs(glm::dot(sled.GetTransform().Rotation(), glm::quat(1, 0, 0, 0))), 1.0f, 1e-3f);
    // The second child is the runner created at x = 1.5.
    const glm::vec3 right = sled.Children()[1]->GetTransform().Position();
    EXPECT_NEAR(right.x, 1.5f, 0.02f);
    EXPECT_NEAR(right.y, 0.5f, 0.02f);
}

TEST_F(RigidbodyTest, ScaledMeshColliderGivenItsMeshLaterIsGround) {
    SceneObject& road = scene.CreateObject("road");
    road.GetTransform().SetLocalScale({2, 1, 2});
    MeshCollider& collider = road.AddComponent<MeshCollider>();
    // The count is taken before any sync, so a body built for the collider without a mesh would
    // show.
    const size_t empty = physics.World().BodyCount();
    physics.SyncTransforms();
    EXPECT_EQ(physics.World().BodyCount(), empty) << "no mesh yet, no body";

    collider.SetMesh(FlatGrid(10));
    // Beyond the unscaled grid (0..10), inside the scaled one (0..20).
    SceneObject& crate = Crate("crate", {15, 2, 15});
    // The point x = z = 15 corresponds to 7.5 on the unscaled grid. If the scale were ignored, the
    // crate would fall past the mesh.
    Steps(100);
    EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.03f);
}

TEST_F(RigidbodyTest, KinematicFromCreationStaysUntilReleased) {
    Ground();
    SceneObject& block = Crate("block", {0, 3, 0});
    // Set before the first step, so the block must not fall even once; a free one would drop about
    // 1.2 units in these 25 steps.
    block.GetComponent<Rigidbody>()->SetKinematic(true);

    Steps(25);
    EXPECT_FLOAT_EQ(block.GetTransform().Position().y, 3.0f);

    block.GetComponent<Rigidbody>()->SetKinematic(false);
    Steps(100);
    EXPECT_NEAR(block.GetTransform().Position().y, 0.5f, 0.02f);
}

TEST_F(RigidbodyTest, SettersBeforeTheBodyExistsApplyWhenItIsBuilt) {
    SceneObject& ball = Ball("ball", {0, 0, 0});
    Rigidbody& body = *ball.GetComponent<Rigidbody>();
    EXPECT_TRUE(body.Body().IsNull());
    body.SetVelocity({3, 0, 0});
    body.AddImpulse({0, 0, 2});
    // The velocity reads back as set; the waiting impulse is not included until the body is built.
    EXPECT_EQ(body.Velocity(), glm::vec3(3, 0, 0));

    Steps(10);
    // Ten steps are 0.2 s: 3 × 0.2 = 0.6 along x, and an impulse of 2 on a mass of 1 gives 2 × 0.2
    // = 0.4 along z.
    EXPECT_NEAR(ball.GetTransform().Position().x, 0.6f, 1e-3f);
    EXPECT_NEAR(ball.GetTransform().Position().z, 0.4f, 1e-3f);
}

TEST_F(RigidbodyTest, FieldChangesReachTheBody) {
    SceneObject& ball = Ball("ball", {0, 0, 0});
    Rigidbody& body = *ball.GetComponent<Rigidbody>();
    body.SetVelocity({1, 0, 0});
    Steps(1);
    // Drag times step is 1 here, and halving fits v / (1 + drag × step); v × (1 - drag × step)
    // would stop the ball.
    body.drag = 1.0f / STEP;  // halves the velocity each step
    Steps(1);
    EXPECT_NEAR(body.Velocity().x, 0.5f, 1e-4f);
    body.useGravity = true;
    body.drag = 0;
    Steps(1);
    // The vertical speed was zero until now, so it equals one step of gravity, about -0.196.
    EXPECT_NEAR(body.Velocity().y, -9.81f * STEP, 1e-4f);
}

TEST_F(RigidbodyTest, DeactivatedBodyLeavesTheSimulationUntilBack) {
    SceneObject& crate = Crate("crate", {0, 10, 0});
    Steps(5);
    crate.SetActive(false);
    // Read after deactivation and compared exactly, since not even a small movement is allowed.
    const float held = crate.GetTransform().Position().y;
    Steps(20);
    EXPECT_EQ(crate.GetTransform().Position().y, held);
    // The ray covers y from 20 down to -30, so it would meet the crate wherever it had been left.
    EXPECT_FALSE(physics.Raycast({0, 20, 0}, {0, -1, 0}, 50));

    crate.SetActive(true);
    Steps(5);
    EXPECT_LT(crate.GetTransform().Position().y, held);
}

TEST_F(RigidbodyTest, MovingTheTransformTeleportsTheBody) {
    SceneObject& ball = Ball("ball", {0, 0, 0});
    ball.GetComponent<Rigidbody>()->SetVelocity({1, 0, 0});
    Steps(5);
    ball.GetTransform().SetPosition({0, 5, 0});
    Steps(1);
    EXPECT_NEAR(ball.GetTransform().Position().y, 5.0f, 1e-4f);
    // The 0.1 travelled before the teleport is dropped. The body is placed at x = 0 first and then
    // moves for one step, giving 0.02.
    EXPECT_NEAR(ball.GetTransform().Position().x, STEP, 1e-4f) << "velocity kept through the teleport";
}

struct LayerCase {
    const char* name;
    bool changeLayerAfterBuild;
};

class RigidbodyLayerTest : public RigidbodyTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(RigidbodyLayerTest, LayersThatDoNotCollidePassThrough) {
    Ground();
    SceneObject& ghost = Crate("ghost", {0, 2, 0});
    // The ground is on layer 0 and the crate is moved to layer 3, so this pair decides whether
    // they touch.
    physics.SetLayersCollide(3, 0, false);
    if (GetParam().changeLayerAfterBuild) {
        // One step builds the body while the crate is still on its first layer, so the later
        // change has to reach an existing body.
        Steps(1);
    }
    ghost.SetLayer(3);
    Steps(100);
    // A crate held by the ground would rest at 0.5; free fall for 2 s takes it well below -5.
    EXPECT_LT(ghost.GetTransform().Position().y, -5.0f);
}

INSTANTIATE_TEST_SUITE_P(Layers, RigidbodyLayerTest,
                         ::testing::Values(LayerCase{"SetBeforeBuild", false},
                                           LayerCase{"ChangedLater", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Engine::Testing
