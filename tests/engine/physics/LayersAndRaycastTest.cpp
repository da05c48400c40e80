/*
 * Checks which layers collide, what a ray can hit, and how both act on bodies in a world. The
 * first test works on a CollisionLayers object alone; the others go through PhysicsWorld. The
 * raycasts query it without stepping, while the matrix tests step a box over a ground and read
 * from its height whether the pair collided.
 */
#include <gtest/gtest.h>

#include "PhysicsFixtures.h"

namespace Engine {
namespace {

using Testing::STEP;

constexpr int ROAD = 8;
constexpr int CARS = 9;

TEST(CollisionLayers, NamesAndSymmetricMatrix) {
    CollisionLayers layers;
    EXPECT_EQ(layers.ByName("Default"), 0);
    layers.SetName(CARS, "OpponentCar");
    EXPECT_EQ(layers.ByName("OpponentCar"), CARS);
    EXPECT_EQ(layers.ByName("Nope"), -1);
    EXPECT_EQ(layers.ByName(""), -1) << "unnamed layers are not found by an empty name";
    EXPECT_EQ(layers.MaskOf({"Default", "OpponentCar", "Nope"}),
              CollisionLayers::Bit(0) | CollisionLayers::Bit(CARS));

    EXPECT_TRUE(layers.Collide(ROAD, CARS));
    layers.SetCollide(CARS, ROAD, false);
    EXPECT_FALSE(layers.Collide(ROAD, CARS));
    EXPECT_FALSE(layers.Collide(CARS, ROAD));
    EXPECT_TRUE(layers.Collide(CARS, CARS));
    // Out-of-range numbers are accepted and answer false; 32 is one past the last bit of a 32-bit
    // mask.
    EXPECT_FALSE(layers.Collide(-1, 0));
    EXPECT_FALSE(layers.Collide(0, 32));
}

struct RayCase {
    const char* name;
    uint32_t mask;
    bool hitTriggers;
    int expectedBody;  // index into the row of bodies, -1 for no hit
};

TEST(Raycast, ClosestHitHonoursMaskAndTriggers) {
    PhysicsWorld world;
    // Along +x from the origin: a trigger at x 2, a car-layer box at x 4, a road-layer box at x 6.
    BodyDef trigger = Testing::StaticBox({2.0f, 0.0f, 0.0f}, glm::vec3(0.5f), ROAD);
    trigger.isTrigger = true;
    const BodyId bodies[] = {world.CreateBody(trigger),
                             world.CreateBody(Testing::StaticBox({4.0f, 0.0f, 0.0f}, glm::vec3(0.5f), CARS)),
                             world.CreateBody(Testing::StaticBox({6.0f, 0.0f, 0.0f}, glm::vec3(0.5f), ROAD))};
    const RayCase cases[] = {
        {"everything", CollisionLayers::ALL, false, 1},
        {"road only skips the car", CollisionLayers::Bit(ROAD), false, 2},
        {"triggers when asked", CollisionLayers::ALL, true, 0},
        {"no layer", 0, false, -1},
        {"other layer", CollisionLayers::Bit(3), false, -1},
    };
    for (const RayCase& c : cases) {
        // The direction has length 2, yet the distance has to come back in world units, not in
        // multiples of the direction.
        const auto hit = world.Raycast({0.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}, 100.0f, c.mask, c.hitTriggers);
        if (c.expectedBody < 0) {
            EXPECT_FALSE(hit.has_value()) << c.name;
            continue;
        }
        ASSERT_TRUE(hit.has_value()) << c.name;
        EXPECT_EQ(hit->body, bodies[c.expectedBody]) << c.name;
        // The bodies array is in order along x, with body i centred at 2(i + 1) and reaching 0.5
        // towards the ray: index 1 gives 4 - 0.5 = 3.5.
        const float face = 2.0f * (c.expectedBody + 1) - 0.5f;
        EXPECT_NEAR(hit->distance, face, 1e-3f) << c.name;
        EXPECT_NEAR(hit->point.x, face, 1e-3f) << c.name;
        EXPECT_NEAR(hit->normal.x, -1.0f, 1e-3f) << c.name;
    }
    // The ray ends at 3, short of the car box's face at 3.5. It does cross the trigger at 1.5, so
    // this also needs triggers to be skipped by default.
    EXPECT_FALSE(world.Raycast({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 3.0f).has_value()) << "out of reach";
    EXPECT_FALSE(world.Raycast({0.0f, 0.0f, 0.0f}, glm::vec3(0.0f), 100.0f).has_value()) << "no direction";
}

TEST(Raycast, SeesBodiesMovedBetweenSteps) {
    PhysicsWorld world;
    const BodyId box = world.CreateBody(Testing::StaticBox({0.0f, -10.0f, 0.0f}, glm::vec3(0.5f)));
    // No Step follows: at its old place, 10 down, the box would be beyond the ray's reach of 2, so
    // a hit proves the query uses the new one.
    world.SetPosition(box, {0.0f, -1.0f, 0.0f});
    const auto hit = world.Raycast({0.0f, 0.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 2.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, 0.5f, 1e-3f);
}

TEST(LayerMatrix, IgnoredPairFallsThroughAndStaysSilent) {
    // The colliding run shows that the same setup does land and report, so the silence of the
    // other is due to the matrix.
    for (bool collide : {true, false}) {
        PhysicsWorld world;
        world.SetLayerName(CARS, "OpponentCar");
        world.SetLayersCollide(world.LayerByName("OpponentCar"), ROAD, collide);
        world.CreateBody(Testing::Ground(ROAD));
        BodyDef def = Testing::DynamicBox({0.0f, 1.0f, 0.0f});
        def.layer = CARS;
        const BodyId box = world.CreateBody(def);
        int contacts = 0;
        for (int i = 0; i < 60; ++i) {
            world.Step(STEP);
            contacts += static_cast<int>(world.ContactEnters().size());
        }
        if (collide) {
            EXPECT_NEAR(world.GetPosition(box).y, 0.5f, 0.02f);
            EXPECT_EQ(contacts, 1);
        } else {
            EXPECT_LT(world.GetPosition(box).y, -1.0f);
            EXPECT_EQ(contacts, 0);
        }
    }
}

TEST(LayerMatrix, ChangingTheMatrixAppliesToBodiesAlreadyTouching) {
    PhysicsWorld world;
    world.CreateBody(Testing::Ground(ROAD));
    BodyDef def = Testing::DynamicBox({0.0f, 0.5f, 0.0f});
    def.layer = CARS;
    const BodyId box = world.CreateBody(def);
    for (int i = 0; i < 20; ++i) {
        world.Step(STEP);
    }
    // The box has rested for 20 steps by now, so the change must also end a contact that already
    // exists, not just stop new ones.
    world.SetLayersCollide(ROAD, CARS, false);
    for (int i = 0; i < 30; ++i) {
        world.Step(STEP);
    }
    EXPECT_LT(world.GetPosition(box).y, 0.0f);
}

}  // namespace
}  // namespace Engine
