/*
 * Steps small physics worlds and checks the contact and trigger events they report: how many, and
 * with which ids and user data. The event lists describe the latest step alone, so the counting
 * tests read them after every Step and add up totals themselves; reading only at the end would
 * lose events. A repeated enter is as much a failure as a missing one, which is why most counts
 * are compared exactly.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "PhysicsFixtures.h"

namespace Engine {
namespace {

using Testing::STEP;

TEST(ContactEvents, FallingBoxReportsOneEnterWithUpwardNormalAndImpulse) {
    PhysicsWorld world;
    const BodyId ground = world.CreateBody(Testing::Ground());
    BodyDef def = Testing::DynamicBox({0.0f, 2.0f, 0.0f});
    def.userData = 42;
    const BodyId box = world.CreateBody(def);

    std::vector<ContactEvent> enters;
    for (int i = 0; i < 150; ++i) {
        world.Step(STEP);
        enters.insert(enters.end(), world.ContactEnters().begin(), world.ContactEnters().end());
    }
    ASSERT_EQ(enters.size(), 1u) << "resting on the ground must not re-fire";
    // Seen from the box, whichever side Bullet made it.
    const ContactEvent hit = enters[0].bodyA == box ? enters[0] : enters[0].Flipped();
    EXPECT_EQ(hit.bodyA, box);
    EXPECT_EQ(hit.bodyB, ground);
    EXPECT_EQ(hit.userDataA, 42u);
    EXPECT_GT(glm::dot(hit.normal, glm::vec3(0.0f, 1.0f, 0.0f)), 0.99f)
        << "normal points from B (ground) to A (box)";
    // Under the box, within one step's sinking of the ground's top.
    EXPECT_NEAR(hit.point.y, 0.0f, 0.15f);
    EXPECT_LE(std::abs(hit.point.x), 0.51f);
    EXPECT_LE(std::abs(hit.point.z), 0.51f);
    // Falling 1.5 m gives about 5.4 m/s; at least that much momentum has to be stopped, minus bounce.
    EXPECT_GT(hit.impulse, 1.0f);
}

TEST(ContactEvents, StaticAndKinematicBodiesDoNotReportContactsWithEachOther) {
    PhysicsWorld world;
    world.CreateBody(Testing::Ground());
    // Centred at 0.4, the box starts 0.1 deep in the ground, so the pair does overlap and the
    // silence comes from neither body being able to move the other.
    BodyDef def = Testing::DynamicBox({0.0f, 0.4f, 0.0f});
    def.isKinematic = true;
    world.CreateBody(def);
    world.Step(STEP);
    EXPECT_TRUE(world.ContactEnters().empty());
}

// A gate reaching from x -0.5 to 0.5 and a ball of radius 0.25 flying at it from x -3. They
// overlap while the ball's centre is between -0.75 and 0.75, that is after 2.25 units of travel
// and until 3.75.
struct TriggerWorld {
    PhysicsWorld world;
    BodyId trigger;
    BodyId ball;

    TriggerWorld() {
        world.SetGravity(glm::vec3(0.0f));
        BodyDef gate = Testing::StaticBox({0.0f, 0.0f, 0.0f}, {0.5f, 2.0f, 2.0f});
        gate.isTrigger = true;
        gate.userData = 7;
        trigger = world.CreateBody(gate);
        BodyDef def;
        def.shape = ShapeDef::Sphere(0.25f);
        def.position = {-3.0f, 0.0f, 0.0f};
        def.userData = 9;
        ball = world.CreateBody(def);
        world.SetLinearVelocity(ball, {5.0f, 0.0f, 0.0f});
    }

    struct Counts {
        int enters = 0;
        int exits = 0;
    };
    Counts Run(int steps) {
        Counts counts;
        for (int i = 0; i < steps; ++i) {
            world.Step(STEP);
            counts.enters += static_cast<int>(world.TriggerEnters().size());
            counts.exits += static_cast<int>(world.TriggerExits().size());
        }
        return counts;
    }
};

TEST(TriggerEvents, BallPassingThroughFiresOneEnterAndOneExitAndIsNotPushed) {
    TriggerWorld t;
    bool sawEnter = false;
    int enters = 0;
    int exits = 0;
    for (int i = 0; i < 80; ++i) {
        t.world.Step(STEP);
        for (const TriggerEvent& e : t.world.TriggerEnters()) {
            EXPECT_EQ(e.trigger, t.trigger);
            EXPECT_EQ(e.other, t.ball);
            EXPECT_EQ(e.triggerUserData, 7u);
            EXPECT_EQ(e.otherUserData, 9u);
            sawEnter = true;
            ++enters;
        }
        for (const TriggerEvent& e : t.world.TriggerExits()) {
            EXPECT_TRUE(sawEnter) << "exit before enter";
            EXPECT_EQ(e.other, t.ball);
            ++exits;
        }
    }
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(t.world.ContactEnters().empty());
    EXPECT_NEAR(t.world.GetLinearVelocity(t.ball).x, 5.0f, 1e-4f) << "triggers push nothing";
    EXPECT_GT(t.world.GetPosition(t.ball).x, 3.0f);
}

TEST(TriggerEvents, LeavingByRemovalStillDeliversTheExit) {
    enum class Removal { DestroyBall, DisableBall, DestroyTrigger, LayerIgnoresTrigger };
    for (Removal removal : {Removal::DestroyBall, Removal::DisableBall, Removal::DestroyTrigger,
                            Removal::LayerIgnoresTrigger}) {
        TriggerWorld t;
        // The 35 steps have to end with the ball inside the gate: a shorter run gives no enter, a
        // longer one lets the ball fly out and delivers the exit too early.
        ASSERT_EQ(t.Run(35).enters, 1) << static_cast<int>(removal);
        // Parked, the ball cannot leave by flying on, so the exit below is due to the removal.
        t.world.SetLinearVelocity(t.ball, glm::vec3(0.0f));
        switch (removal) {
            case Removal::DestroyBall:
                t.world.DestroyBody(t.ball);
                break;
            case Removal::DisableBall:
                t.world.SetEnabled(t.ball, false);
                break;
            case Removal::DestroyTrigger:
                t.world.DestroyBody(t.trigger);
                break;
            case Removal::LayerIgnoresTrigger:
                t.world.SetLayersCollide(0, 5, false);
                t.world.SetLayer(t.ball, 5);
                break;
        }
        t.world.Step(STEP);
        ASSERT_EQ(t.world.TriggerExits().size(), 1u) << static_cast<int>(removal);
        EXPECT_EQ(t.world.TriggerExits()[0].otherUserData, 9u) << "user data survives the body";
        EXPECT_EQ(t.Run(10).exits, 0) << static_cast<int>(removal);
    }
}

TEST(TriggerEvents, ReenablingInsideTheTriggerEntersAgain) {
    TriggerWorld t;
    t.Run(35);
    t.world.SetLinearVelocity(t.ball, glm::vec3(0.0f));
    t.world.SetEnabled(t.ball, false);
    // These steps let the world notice that the ball has gone. Once enabled again it counts as a
    // new arrival, although it never moved, and the three steps after that must yield one enter,
    // not three.
    t.Run(2);
    t.world.SetEnabled(t.ball, true);
    EXPECT_EQ(t.Run(3).enters, 1);
}

// Pairs of bodies that cannot move each other are left out of the simulation; a trigger still sees
// static and kinematic bodies, whichever of the two it is itself.
TEST(TriggerEvents, StaticAndKinematicBodiesStillEnterTriggersOfEitherKind) {
    // First a static gate with a kinematic box, then a kinematic gate with a static box; mass 0 is
    // what makes the box static in the second.
    for (const bool kinematicTrigger : {false, true}) {
        PhysicsWorld world;
        BodyDef gate = Testing::StaticBox({0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
        gate.isTrigger = true;
        if (kinematicTrigger) {
            gate.mass = 1.0f;
            gate.isKinematic = true;
        }
        world.CreateBody(gate);
        BodyDef other = Testing::DynamicBox({5.0f, 0.0f, 0.0f});
        other.isKinematic = !kinematicTrigger;
        other.mass = kinematicTrigger ? 0.0f : 1.0f;
        const BodyId body = world.CreateBody(other);
        world.Step(STEP);
        world.SetPosition(body, {0.5f, 0.0f, 0.0f});
        world.Step(STEP);
        ASSERT_EQ(world.TriggerEnters().size(), 1u) << "kinematic trigger " << kinematicTrigger;
        EXPECT_EQ(world.TriggerEnters()[0].other, body);
    }
}

// Enough resting pairs to outgrow the pair bookkeeping several times over, in one step and across steps.
TEST(ContactEvents, ManyRestingBoxesEachEnterOnceAndStaySilent) {
    PhysicsWorld world;
    const BodyId ground = world.CreateBody(Testing::Ground());
    constexpr int SIDE = 15;
    std::vector<int> enters(SIDE * SIDE, 0);
    for (int i = 0; i < SIDE * SIDE; ++i) {
        // A grid 2 apart, from -15 to 13 on both axes: i = 16 is column 1, row 1, at x -13 and z
        // -13. The division has to stay an integer one to give the row. Every box starts 0.1 above
        // the ground, so they all land together.
        BodyDef def = Testing::DynamicBox({(i % SIDE) * 2.0f - SIDE, 0.6f, (i / SIDE) * 2.0f - SIDE});
        def.userData = static_cast<uint64_t>(i);
        world.CreateBody(def);
    }
    for (int step = 0; step < 60; ++step) {
        world.Step(STEP);
        for (const ContactEvent& e : world.ContactEnters()) {
            // The counting line takes the side that is not the ground as the box, and its user
            // data as an index, so this has to hold first.
            ASSERT_TRUE(e.bodyA == ground || e.bodyB == ground) << "the boxes are 1 apart";
            enters[e.bodyA == ground ? e.userDataB : e.userDataA]++;
        }
    }
    EXPECT_EQ(std::count(enters.begin(), enters.end(), 1), SIDE * SIDE);
}

// A sleeping body's contacts are carried from step to step without being looked at again; whatever
// wakes or moves either side must bring them back under watch, or a later landing goes unheard.
TEST(ContactEvents, SleepingContactsStayQuietUntilSomethingMovesThem) {
    PhysicsWorld world;
    const BodyId ground = world.CreateBody(Testing::Ground());
    const BodyId platform = world.CreateBody(Testing::StaticBox({10.0f, -0.5f, 0.0f}, {1.0f, 0.5f, 1.0f}));
    BodyDef def = Testing::DynamicBox({0.0f, 0.6f, 0.0f});
    def.allowSleep = true;
    const BodyId box = world.CreateBody(def);
    def.position = {10.0f, 0.6f, 0.0f};
    const BodyId perched = world.CreateBody(def);
    // Calling this advances the world. Enters of other bodies in those steps are dropped, such as
    // the first landing of perched while box is being counted.
    const auto enters = [&world](int steps, BodyId body) {
        int count = 0;
        for (int i = 0; i < steps; ++i) {
            world.Step(STEP);
            for (const ContactEvent& e : world.ContactEnters()) {
                count += e.bodyA == body || e.bodyB == body ? 1 : 0;
            }
        }
        return count;
    };
    const auto asleep = [&world](BodyId body) { return !world.IsMoving(body); };

    EXPECT_EQ(enters(100, box), 1);
    ASSERT_TRUE(asleep(box));
    EXPECT_EQ(enters(50, box), 0) << "asleep and still touching";
    world.AddImpulse(box, {0.5f, 0.0f, 0.0f});
    EXPECT_EQ(enters(100, box), 0) << "woken, it slid along the ground it never left";
    ASSERT_TRUE(asleep(box));
    // SetPosition ends the old contact, so the landing after the fall is a new enter even though
    // the pair is the same.
    world.SetPosition(box, {0.0f, 3.0f, 0.0f});
    EXPECT_EQ(enters(100, box), 1) << "lifted off and landed again";

    ASSERT_TRUE(asleep(perched));
    world.SetEnabled(platform, false);
    EXPECT_EQ(enters(10, perched), 0);
    ASSERT_TRUE(asleep(perched)) << "nothing woke it";
    world.SetEnabled(platform, true);
    // Pushing down wakes the box without lifting it, so the enter can only come from the platform
    // having returned.
    world.AddImpulse(perched, {0.0f, -0.1f, 0.0f});
    EXPECT_EQ(enters(5, perched), 1) << "the platform went away and came back under it";
    EXPECT_EQ(enters(5, ground), 0);
}

TEST(ContactEvents, DestroyingBodiesWhileReadingEventsIsSafe) {
    PhysicsWorld world;
    world.CreateBody(Testing::Ground());
    std::vector<BodyId> boxes;
    for (int i = 0; i < 5; ++i) {
        boxes.push_back(world.CreateBody(Testing::DynamicBox({i * 2.0f, 0.6f, 0.0f})));
    }
    int destroyed = 0;
    for (int i = 0; i < 30; ++i) {
        world.Step(STEP);
        // All boxes land in the same step, and the first event already destroys the ground. The
        // later events therefore name a body that is gone, which DestroyBody has to accept, and
        // the list being looped over must not change under the loop.
        for (const ContactEvent& e : world.ContactEnters()) {
            world.DestroyBody(e.bodyA);
            world.DestroyBody(e.bodyB);
            ++destroyed;
        }
    }
    EXPECT_GT(destroyed, 0);
    // Needs an event for every box in that one step: after the ground is destroyed, a box still in
    // the air would fall without touching anything and stay in the count.
    EXPECT_EQ(world.BodyCount(), 0u);
}

}  // namespace
}  // namespace Engine
