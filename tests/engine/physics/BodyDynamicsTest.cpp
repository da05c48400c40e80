/*
 * Checks how PhysicsWorld moves single bodies: drag, forces, impulses and explosions, then
 * kinematic and static bodies, stale ids, disabled bodies and the list of moving ones. Tests
 * create bodies, apply something through their id, step the world by STEP and compare the result
 * with a formula. Forces take effect in the next step, while impulses and velocity setters act at
 * once, so where Step is called is part of what is tested.
 */
#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "PhysicsFixtures.h"

#include <algorithm>
#include <vector>

namespace Engine {
namespace {

using Testing::STEP;

/// No gravity and nothing to touch: each test shows one rule of the body's motion.
class FreeBody : public ::testing::Test {
protected:
    // Without gravity a velocity changes only by what the test applies, so the expected values
    // need no extra term.
    FreeBody() { world.SetGravity(glm::vec3(0.0f)); }

    BodyId Make(float mass = 2.0f) {
        return world.CreateBody(Testing::DynamicBox({0.0f, 10.0f, 0.0f}, 0.5f, mass));
    }

    PhysicsWorld world;
};

TEST_F(FreeBody, DragDampsVelocityByOneOverOnePlusDragTimesStep) {
    // Dividing by 1 + drag × STEP can never reverse the motion, however high the drag. When drag ×
    // STEP is 1 the speed halves, where the simpler factor 1 - drag × STEP would stop the body,
    // and beyond that turn it round. The value 50 is there to tell the two apart.
    for (float drag : {0.0f, 0.1f, 0.19f, 2.0f, 50.0f}) {
        const BodyId body = Make();
        world.SetDrag(body, drag);
        // Twice the linear drag, so mixing up the two settings would show.
        world.SetAngularDrag(body, drag * 2.0f);
        world.SetLinearVelocity(body, {10.0f, 0.0f, -4.0f});
        world.SetAngularVelocity(body, {0.0f, 3.0f, 0.0f});
        world.Step(STEP);
        const glm::vec3 v = world.GetLinearVelocity(body);
        EXPECT_NEAR(v.x, 10.0f / (1.0f + drag * STEP), 1e-4f) << drag;
        EXPECT_NEAR(v.z, -4.0f / (1.0f + drag * STEP), 1e-4f) << drag;
        EXPECT_NEAR(world.GetAngularVelocity(body).y, 3.0f / (1.0f + 2.0f * drag * STEP), 1e-4f) << drag;
        // The next round creates its body at the same place, so this one must be gone before then.
        world.DestroyBody(body);
    }
}

TEST_F(FreeBody, ForcesAccumulateUntilTheNextStepOnly) {
    const BodyId body = Make(2.0f);
    world.AddForce(body, {10.0f, 0.0f, 0.0f});
    world.AddForce(body, {0.0f, 0.0f, -4.0f});
    EXPECT_EQ(world.GetLinearVelocity(body), glm::vec3(0.0f)) << "a force waits for the step";
    world.Step(STEP);
    // The two forces add up to (10, 0, -4). Divided by the mass of 2 this is an acceleration of
    // (5, 0, -2), which acts for one step.
    const glm::vec3 expected = glm::vec3(10.0f, 0.0f, -4.0f) / 2.0f * STEP;
    EXPECT_LT(glm::length(world.GetLinearVelocity(body) - expected), 1e-5f);
    // With no drag or new force the velocity must stay as it is; a force kept from the first step
    // would double it.
    world.Step(STEP);
    EXPECT_LT(glm::length(world.GetLinearVelocity(body) - expected), 1e-5f)
        << "forces are cleared after a step";
}

TEST_F(FreeBody, GravityIsAForceOfMassTimesGravity) {
    world.SetGravity({0.0f, -20.0f, 0.0f});
    const BodyId falling = Make();
    const BodyId floating = Make();
    world.SetUseGravity(floating, false);
    world.Step(STEP);
    // The mass cancels out: the force is mass × 20 and the acceleration 20, whatever the body
    // weighs.
    EXPECT_NEAR(world.GetLinearVelocity(falling).y, -20.0f * STEP, 1e-5f);
    EXPECT_EQ(world.GetLinearVelocity(floating), glm::vec3(0.0f));
}

TEST_F(FreeBody, ImpulsesChangeVelocityAtOnce) {
    const BodyId body = Make(4.0f);
    world.AddImpulse(body, {8.0f, 0.0f, 2.0f});
    // No step comes before this check. The change is impulse over mass: 8 / 4 = 2 and 2 / 4 = 0.5.
    EXPECT_LT(glm::length(world.GetLinearVelocity(body) - glm::vec3(2.0f, 0.0f, 0.5f)), 1e-6f);

    BodyDef def;
    def.shape = ShapeDef::Sphere(0.5f);
    def.mass = 4.0f;
    const BodyId ball = world.CreateBody(def);
    // A solid sphere's inertia is 2/5 × mass × radius², here 0.4 × 4 × 0.25 = 0.4, so a torque
    // impulse of 3 gives 7.5 radians per second.
    const float inertia = 0.4f * 4.0f * 0.25f;
    world.AddTorqueImpulse(ball, {0.0f, 3.0f, 0.0f});
    EXPECT_NEAR(world.GetAngularVelocity(ball).y, 3.0f / inertia, 1e-4f);
}

TEST_F(FreeBody, FrozenRotationAxesIgnoreTorque) {
    BodyDef def;
    def.shape = ShapeDef::Sphere(0.5f);
    // A factor of 0 locks an axis and 1 leaves it free, so only the y part of the torque below may
    // turn the ball.
    def.angularFactor = {0.0f, 1.0f, 0.0f};
    const BodyId ball = world.CreateBody(def);
    world.AddTorqueImpulse(ball, {5.0f, 1.0f, 5.0f});
    const glm::vec3 w = world.GetAngularVelocity(ball);
    EXPECT_EQ(w.x, 0.0f);
    EXPECT_EQ(w.z, 0.0f);
    EXPECT_GT(w.y, 0.0f);
}

struct ExplosionCase {
    const char* name;
    glm::vec3 position;
    float upwardsModifier;
    float expectedSpeed;  // Δv after one step: strength × (1 − d / radius) / mass × step
    glm::vec3 expectedDirection;
};

TEST_F(FreeBody, ExplosionPushesAwayWeakerWithDistanceAndNotBeyondRadius) {
    const float strength = 250.0f;
    const float radius = 45.0f;
    const float mass = 2.0f;
    // The strength falls off linearly with distance: at 9 of 45 the factor is 0.8, at 36 it is
    // 0.2, and from 45 on it is 0. In the lifted case the modifier lowers the blast centre by 9
    // for the direction only, so the push goes up at 45 degrees. Measured from the lowered centre,
    // the distance would be about 12.7 and the factor about 0.72 instead of 0.8.
    const ExplosionCase cases[] = {
        {"near", {9.0f, 0.0f, 0.0f}, 0.0f, strength * 0.8f / mass * STEP, {1.0f, 0.0f, 0.0f}},
        {"far", {0.0f, 0.0f, -36.0f}, 0.0f, strength * 0.2f / mass * STEP, {0.0f, 0.0f, -1.0f}},
        {"lifted",
         {9.0f, 0.0f, 0.0f},
         9.0f,
         strength * 0.8f / mass * STEP,
         glm::normalize(glm::vec3(1.0f, 1.0f, 0.0f))},
        {"at the edge", {45.0f, 0.0f, 0.0f}, 0.0f, 0.0f, glm::vec3(0.0f)},
        {"beyond", {0.0f, 60.0f, 0.0f}, 0.0f, 0.0f, glm::vec3(0.0f)},
    };
    for (const ExplosionCase& c : cases) {
        const BodyId body = world.CreateBody(Testing::DynamicBox(c.position, 0.5f, mass));
        world.AddExplosionForce(body, strength, glm::vec3(0.0f), radius, c.upwardsModifier);
        world.Step(STEP);
        const glm::vec3 v = world.GetLinearVelocity(body);
        EXPECT_NEAR(glm::length(v), c.expectedSpeed, 1e-4f) << c.name;
        // A body that was not pushed has no direction, and normalising its zero velocity would
        // give NaN.
        if (c.expectedSpeed > 0.0f) {
            EXPECT_GT(glm::dot(glm::normalize(v), c.expectedDirection), 0.9999f) << c.name;
        }
        world.DestroyBody(body);
    }
}

TEST(Kinematic, FreezesInPlaceUntilReleasedAtRest) {
    PhysicsWorld world;
    const BodyId body = world.CreateBody(Testing::DynamicBox({0.0f, 10.0f, 0.0f}));
    // Lets the body pick up falling speed first, so the freeze has a velocity to clear.
    for (int i = 0; i < 10; ++i) {
        world.Step(STEP);
    }
    world.SetKinematic(body, true);
    const glm::vec3 frozen = world.GetPosition(body);
    // Pushes in every way on each step. Nothing may move the body now, and nothing may be saved up
    // to act once it is released.
    for (int i = 0; i < 20; ++i) {
        world.AddForce(body, {0.0f, 1000.0f, 0.0f});
        world.AddImpulse(body, {50.0f, 0.0f, 0.0f});
        world.SetLinearVelocity(body, {5.0f, 5.0f, 5.0f});
        world.Step(STEP);
    }
    EXPECT_TRUE(world.IsKinematic(body));
    EXPECT_EQ(world.GetPosition(body), frozen);
    EXPECT_EQ(world.GetLinearVelocity(body), glm::vec3(0.0f));

    world.SetKinematic(body, false);
    EXPECT_EQ(world.GetLinearVelocity(body), glm::vec3(0.0f)) << "released at rest";
    world.Step(STEP);
    // Exactly one step of the world's default gravity. A force or impulse left over from the
    // frozen time would show as extra speed.
    EXPECT_NEAR(world.GetLinearVelocity(body).y, -9.81f * STEP, 1e-4f);
    EXPECT_LT(world.GetPosition(body).y, frozen.y);
}

TEST(Kinematic, MovedBodyTravelsWithTheVelocityOfItsMoveAndPushes) {
    PhysicsWorld world;
    world.SetGravity(glm::vec3(0.0f));
    BodyDef pusherDef = Testing::DynamicBox({0.0f, 0.0f, 0.0f});
    pusherDef.isKinematic = true;
    const BodyId pusher = world.CreateBody(pusherDef);
    const BodyId crate = world.CreateBody(Testing::DynamicBox({1.05f, 0.0f, 0.0f}));
    // Each step moves the target by 0.1, so the pusher's speed is 0.1 / STEP and it ends at x = 1.
    // A crate that was passed through would stay at 1.05 instead of going beyond 1.5.
    for (int i = 1; i <= 10; ++i) {
        world.MovePosition(pusher, {0.1f * i, 0.0f, 0.0f});
        world.Step(STEP);
    }
    EXPECT_NEAR(world.GetPosition(pusher).x, 1.0f, 1e-5f);
    EXPECT_NEAR(world.GetLinearVelocity(pusher).x, 0.1f / STEP, 1e-3f);
    EXPECT_GT(world.GetPosition(crate).x, 1.5f) << "the crate was pushed ahead";

    // SetPosition jumps, unlike MovePosition, which travels during the step. If the jump of 21
    // units counted as travel, the pusher would hit anything it touches with a huge speed.
    world.SetPosition(pusher, {-20.0f, 0.0f, 0.0f});
    world.Step(STEP);
    EXPECT_EQ(world.GetLinearVelocity(pusher), glm::vec3(0.0f)) << "a teleport has no speed";
}

TEST(Kinematic, StaticBodiesIgnoreMotion) {
    PhysicsWorld world;
    const BodyId wall = world.CreateBody(Testing::StaticBox({0.0f, 0.0f, 0.0f}, glm::vec3(1.0f)));
    // Tries all three ways to set a body in motion; a static body must take none of them, neither
    // at once nor in the step.
    world.SetLinearVelocity(wall, {1.0f, 0.0f, 0.0f});
    world.AddImpulse(wall, {1.0f, 0.0f, 0.0f});
    world.AddForce(wall, {1.0f, 0.0f, 0.0f});
    world.Step(STEP);
    EXPECT_EQ(world.GetPosition(wall), glm::vec3(0.0f));
    EXPECT_EQ(world.GetLinearVelocity(wall), glm::vec3(0.0f));
}

TEST(BodyIds, StaleIdsAreIgnoredEvenWhenTheSlotIsReused) {
    PhysicsWorld world;
    world.SetGravity(glm::vec3(0.0f));
    const BodyId old = world.CreateBody(Testing::DynamicBox({1.0f, 2.0f, 3.0f}));
    world.DestroyBody(old);
    BodyDef def = Testing::DynamicBox({5.0f, 5.0f, 5.0f});
    def.userData = 11;
    const BodyId fresh = world.CreateBody(def);
    // The rest of the test depends on this: with equal indexes, only another part of the id can
    // tell the old body from the new one.
    ASSERT_EQ(fresh.index, old.index) << "the slot is reused";

    EXPECT_FALSE(world.IsValid(old));
    // A default id names no body, and slot 999 was never created, so an index past the end must be
    // refused rather than read.
    EXPECT_FALSE(world.IsValid(BodyId{}));
    EXPECT_FALSE(world.IsValid(BodyId{999, 1}));
    // Each of these calls would damage the new body if only the index were checked. They must do
    // nothing, and the getters below return zeros for an id that is no longer valid.
    world.SetPosition(old, {0.0f, 0.0f, 0.0f});
    world.SetLinearVelocity(old, {9.0f, 9.0f, 9.0f});
    world.AddImpulse(old, {9.0f, 9.0f, 9.0f});
    world.SetKinematic(old, true);
    world.SetEnabled(old, false);
    world.DestroyBody(old);
    EXPECT_EQ(world.GetPosition(old), glm::vec3(0.0f));
    EXPECT_EQ(world.GetUserData(old), 0u);

    // A step without gravity brings out anything the stale calls may have left waiting on the new
    // body.
    world.Step(STEP);
    EXPECT_TRUE(world.IsValid(fresh));
    EXPECT_EQ(world.GetPosition(fresh), glm::vec3(5.0f));
    EXPECT_EQ(world.GetLinearVelocity(fresh), glm::vec3(0.0f));
    EXPECT_FALSE(world.IsKinematic(fresh));
    EXPECT_TRUE(world.IsEnabled(fresh));
    EXPECT_EQ(world.GetUserData(fresh), 11u);
}

TEST(BodyIds, DisabledBodiesNeitherMoveNorGetHit) {
    PhysicsWorld world;
    const BodyId body = world.CreateBody(Testing::DynamicBox({0.0f, 5.0f, 0.0f}));
    world.SetEnabled(body, false);
    world.Step(STEP);
    EXPECT_EQ(world.GetPosition(body), glm::vec3(0.0f, 5.0f, 0.0f));
    // The ray runs from y = 10 down to -10, straight through the body at y = 5. The same ray hits
    // once the body is enabled again, without a step in between.
    EXPECT_FALSE(world.Raycast({0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 20.0f).has_value());
    world.SetEnabled(body, true);
    EXPECT_TRUE(world.Raycast({0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 20.0f).has_value());
}

// The scene writes back only what the world lists as moving, so a body missing from the list would
// freeze on screen and one listed wrongly would cost a write per step.
TEST(MovingBodies, ListsTheAwakeDynamicBodiesOnly) {
    PhysicsWorld world;
    world.CreateBody(Testing::Ground());
    const BodyId falling = world.CreateBody(Testing::DynamicBox({0.0f, 5.0f, 0.0f}));
    // This box starts near the ground so that it can come to rest, and allowSleep lets it leave
    // the list afterwards.
    BodyDef dozingDef = Testing::DynamicBox({3.0f, 0.5f, 0.0f});
    dozingDef.allowSleep = true;
    const BodyId dozing = world.CreateBody(dozingDef);
    const BodyId off = world.CreateBody(Testing::DynamicBox({-3.0f, 5.0f, 0.0f}));
    world.SetEnabled(off, false);
    BodyDef carriedDef = Testing::DynamicBox({6.0f, 5.0f, 0.0f});
    carriedDef.isKinematic = true;
    const BodyId carried = world.CreateBody(carriedDef);
    const BodyId released = world.CreateBody(carriedDef);
    // Created kinematic and then released, so it must join the list at the switch and not only at
    // creation.
    world.SetKinematic(released, false);
    const BodyId gone = world.CreateBody(Testing::DynamicBox({9.0f, 5.0f, 0.0f}));
    world.DestroyBody(gone);

    // Fetches the list anew on each call, because steps and state changes alter it.
    const auto listed = [&world](BodyId id) {
        const std::vector<BodyId>& moving = world.MovingBodies();
        return std::find(moving.begin(), moving.end(), id) != moving.end();
    };
    world.Step(STEP);
    EXPECT_TRUE(listed(falling));
    EXPECT_TRUE(listed(dozing)) << "awake until it has rested a while";
    EXPECT_TRUE(listed(released));
    EXPECT_FALSE(listed(off));
    EXPECT_FALSE(listed(carried)) << "a kinematic body moves only when told to";
    EXPECT_FALSE(listed(gone));
    // Gives the resting box time to fall asleep. The falling one stays listed even if it lands,
    // since it may not sleep.
    for (int i = 0; i < 100; ++i) {
        world.Step(STEP);
    }
    EXPECT_FALSE(listed(dozing)) << "asleep on the ground";
    EXPECT_TRUE(listed(falling)) << "not allowed to sleep";
    // The reverse switch: a body that was listed must drop out when it becomes kinematic.
    world.SetKinematic(falling, true);
    world.Step(STEP);
    EXPECT_FALSE(listed(falling));
}

}  // namespace
}  // namespace Engine
