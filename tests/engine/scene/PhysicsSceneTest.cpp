/*
 * Checks how the physics scene keeps its bodies in line with scene objects, and what raycasts then
 * find. Changes to transforms, layers, shapes and fields reach the bodies through a sync, which
 * the tests run either as part of a step or alone with SyncTransforms. Results are read back
 * through body counts, sync counts and raycasts. A raycast placed right after a change without one
 * of these would not test the synced state.
 */
#include <gtest/gtest.h>

#include "PhysicsTestScene.h"

namespace Engine::Testing {
namespace {

class PhysicsSceneTest : public PhysicsTestScene {};

TEST_F(PhysicsSceneTest, DestroyingATrackRemovesEveryBodyAndSilencesItsComponents) {
    const size_t before = physics.World().BodyCount();
    SceneObject& track = scene.CreateObject("track");
    for (int i = 0; i < 300; ++i) {
        SceneObject& piece = scene.CreateObject("piece", &track);
        // Pieces form a grid of 20 by 15 with 3 units between centres, so the unit boxes do not
        // overlap. The ball at the origin touches piece 0 alone, and that one is a trigger because
        // its index is even.
        piece.GetTransform().SetLocalPosition({float(i % 20) * 3.0f, 0, float(i / 20) * 3.0f});
        BoxCollider& box = piece.AddComponent<BoxCollider>();
        box.SetTrigger(i % 2 == 0);
        piece.AddComponent<Listener>(journal, "piece");
    }
    SceneObject& ball = Ball("ball", {0, 0, 0});
    ball.AddComponent<Listener>(journal, "ball");
    // Syncing alone builds the 300 static bodies and the ball's, so they can be counted before
    // anything moves.
    physics.SyncTransforms();
    ASSERT_EQ(physics.World().BodyCount(), before + 301);
    Steps(2);
    journal.lines.clear();

    scene.Destroy(track);
    Steps(5);
    EXPECT_EQ(physics.World().BodyCount(), before + 1);
    // One exit is due, from the single piece the ball overlapped; the listeners on the destroyed
    // pieces must add nothing.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"ball exit piece"}));
}

// Resizing a collider that already has its body rebuilds the shape; no second call is needed.
TEST_F(PhysicsSceneTest, AShapeSetterRebuildsAnExistingBody) {
    BoxCollider& box = scene.CreateObject("box").AddComponent<BoxCollider>();
    Steps(1);
    // Casts straight down at the given x. The default box covers x from -0.5 to 0.5 and misses
    // 1.5; a width of 4 covers -2 to 2 and hits it; moving the centre to 10 covers 8 to 12.
    const auto HitsAt = [&](float x) {
        return physics.Raycast({x, 5, 0}, {0, -1, 0}, 10, 0xffffffffu, false).has_value();
    };
    ASSERT_FALSE(HitsAt(1.5f));
    box.SetSize({4, 1, 4});
    Steps(1);
    EXPECT_TRUE(HitsAt(1.5f));
    box.SetCenter({10, 0, 0});
    Steps(1);
    EXPECT_FALSE(HitsAt(1.5f));
    EXPECT_TRUE(HitsAt(10.0f));
}

TEST_F(PhysicsSceneTest, RaycastFindsTheFirstColliderOnTheMaskedLayers) {
    physics.SetLayerName(5, "Glass");
    SceneObject& pane = scene.CreateObject("pane");
    pane.SetLayer(5);
    pane.GetTransform().SetPosition({0, 0, 5});
    pane.AddComponent<BoxCollider>().SetSize({4, 4, 0.2f});
    SceneObject& wall = scene.CreateObject("wall");
    wall.GetTransform().SetPosition({0, 0, 10});
    wall.GetTransform().SetLocalScale({1, 1, 4});
    wall.AddComponent<BoxCollider>();
    Trigger("mist", {0, 0, 2});

    // Distances run from the origin to the near face along z: the pane is at 5 - 0.1 = 4.9, the
    // wall at 10 - 2 = 8 because its scale stretches it to a depth of 4, and the trigger at 2 - 1
    // = 1. A null name means that no hit is expected, as with a mask made from an unknown layer
    // name.
    struct Case {
        uint32_t mask;
        bool hitTriggers;
        const char* expected;
        float distance;
    };
    const Case cases[] = {
        {0xffffffffu, false, "pane", 4.9f},
        {physics.LayerMask({"Default"}), false, "wall", 8.0f},
        {physics.LayerMask({"Glass", "Default"}), true, "mist", 1.0f},
        {physics.LayerMask({"NoSuchLayer"}), true, nullptr, 0},
    };
    // No step runs in this test, so the bodies have to be brought up to date here before the first
    // cast.
    physics.SyncTransforms();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected ? c.expected : "nothing");
        const std::optional<RayHit> hit = physics.Raycast({0, 0, 0}, {0, 0, 1}, 100, c.mask, c.hitTriggers);
        // A mismatch ends the whole test here, not just this case.
        ASSERT_EQ(hit.has_value(), c.expected != nullptr);
        if (hit) {
            EXPECT_EQ(hit->collider->GetSceneObject().Name(), c.expected);
            EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
            // The normal faces back towards the start of the ray.
            EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
        }
    }
}

TEST_F(PhysicsSceneTest, StaticColliderFollowsItsMovedParent) {
    SceneObject& platform = scene.CreateObject("platform");
    SceneObject& deck = scene.CreateObject("deck", &platform);
    deck.GetTransform().SetLocalPosition({0, 1, 0});
    deck.AddComponent<BoxCollider>();
    Steps(1);
    platform.GetTransform().SetPosition({10, 0, 0});
    // The collider's own local position is unchanged; its world position follows from the parent,
    // and the sync must notice that.
    physics.SyncTransforms();

    EXPECT_FALSE(physics.Raycast({0, 10, 0}, {0, -1, 0}, 20));
    const std::optional<RayHit> hit = physics.Raycast({10, 10, 0}, {0, -1, 0}, 20);
    ASSERT_TRUE(hit);
    // The deck's centre is 1 above the platform and its half height is 0.5, which puts the top at
    // 1.5.
    EXPECT_NEAR(hit->point.y, 1.5f, 1e-3f);
}

// Unmoved static colliders are skipped at sync; a new layer alone must still reach the body.
TEST_F(PhysicsSceneTest, StaticColliderTakesItsObjectsNewLayerWithoutMoving) {
    SceneObject& wall = scene.CreateObject("wall");
    wall.AddComponent<BoxCollider>();
    // The wall has its body and has already been through a sync without moving before the layer
    // changes.
    Steps(2);
    wall.SetLayer(4);
    Steps(1);
    EXPECT_FALSE(physics.Raycast({0, 10, 0}, {0, -1, 0}, 20, CollisionLayers::Bit(0)));
    EXPECT_TRUE(physics.Raycast({0, 10, 0}, {0, -1, 0}, 20, CollisionLayers::Bit(4)));
}

TEST_F(PhysicsSceneTest, SyncVisitsOnlyWhatChangedOrMoved) {
    SceneObject& track = scene.CreateObject("track");
    for (int i = 0; i < 200; ++i) {
        SceneObject& piece = scene.CreateObject("piece", &track);
        piece.GetTransform().SetLocalPosition({float(i % 20) * 3.0f, -10.0f, float(i / 20) * 3.0f});
        piece.AddComponent<BoxCollider>();
    }
    SceneObject& parked = Crate("parked", {100, 0, 0});
    parked.GetComponent<Rigidbody>()->SetKinematic(true);
    SceneObject& rolling = Ball("rolling", {-100, 0, 0});
    rolling.GetComponent<Rigidbody>()->SetVelocity({1, 0, 0});
    Steps(1);
    // A body and its collider register separately: 200 pieces with one collider each, plus two
    // entries each for the parked crate and the rolling ball.
    EXPECT_EQ(physics.LastSyncCounts().registered, 200u + 4u);
    EXPECT_EQ(physics.LastSyncCounts().visited, 200u + 4u) << "each new entry once";

    Steps(1);
    // The rolling ball's write-back moved its transform: its body and its collider.
    EXPECT_EQ(physics.LastSyncCounts().visited, 2u);
    track.GetTransform().SetPosition({0, 5, 0});
    Steps(1);
    // Moving the parent brings back all 200 pieces, and the ball adds its usual two; the parked
    // crate adds none.
    EXPECT_EQ(physics.LastSyncCounts().visited, 200u + 2u);
    const std::optional<RayHit> hit = physics.Raycast({0, 10, 0}, {0, -1, 0}, 20);
    ASSERT_TRUE(hit);
    // Piece 0 now has its centre at 5 - 10 = -5, so its top face is at -4.5.
    EXPECT_NEAR(hit->point.y, -4.5f, 1e-3f);
}

// Nothing of a kinematic body moves: only the change of a field can bring the sync to it.
TEST_F(PhysicsSceneTest, FieldChangesOfABodyAtRestReachIt) {
    Ground();
    SceneObject& crate = Crate("crate", {0, 0.5f, 0});
    Rigidbody& body = *crate.GetComponent<Rigidbody>();
    body.SetKinematic(true);
    Steps(3);
    // The handle is kept to tell a rebuilt body from the same one with changed values.
    const BodyId built = body.Body();

    body.mass = 5.0f;
    Steps(1);
    EXPECT_NE(body.Body(), built) << "a new mass rebuilds the body";
    // The new mass brings the sync to the Rigidbody entry alone, not to the crate's collider or
    // the ground.
    EXPECT_EQ(physics.LastSyncCounts().visited, 1u);
    body.useGravity = false;
    body.SetKinematic(false);
    body.SetVelocity({0, 1, 0});
    Steps(5);
    // Five steps of gravity would take about 0.98 off the upward speed. The crate also moves away
    // from the ground, so contact does not disturb the value.
    EXPECT_NEAR(body.Velocity().y, 1.0f, 1e-4f) << "gravity off before the body moved again";
}

TEST_F(PhysicsSceneTest, RaycastOnACompoundBodyNamesThePartHit) {
    SceneObject& sled = scene.CreateObject("sled");
    sled.AddComponent<Rigidbody>().SetKinematic(true);
    for (const char* side : {"left", "right"}) {
        SceneObject& runner = scene.CreateObject(side, &sled);
        runner.GetTransform().SetLocalPosition({side[0] == 'l' ? -2.0f : 2.0f, 0, 0});
        runner.AddComponent<BoxCollider>();
    }
    physics.SyncTransforms();
    // Both runners belong to the sled's one body, so the hit must be traced back to the child
    // collider at x = 2.
    const std::optional<RayHit> hit = physics.Raycast({2, 10, 0}, {0, -1, 0}, 20);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->GetSceneObject().Name(), "right");
}

}  // namespace
}  // namespace Engine::Testing
