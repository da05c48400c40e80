/*
 * Checks which objects hear contacts and trigger overlaps, how often and in what order. The tests
 * build small scenes with the fixture's helpers, run fixed steps and compare the lines or contacts
 * that the listeners put in the shared journal. Several clear the journal after the overlap has
 * begun, so that only later events are compared.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "PhysicsTestScene.h"

namespace Engine::Testing {
namespace {

class PhysicsEventsTest : public PhysicsTestScene {
protected:
    size_t Count(const std::string& line) const { return std::ranges::count(journal.lines, line); }
};

TEST_F(PhysicsEventsTest, ContactEnterReachesColliderAndBodyObjectsOfBothSidesOnce) {
    Ground().AddComponent<Listener>(journal, "ground");
    SceneObject& crate = scene.CreateObject("crate");
    crate.GetTransform().SetPosition({0, 2, 0});
    crate.AddComponent<Rigidbody>();
    crate.AddComponent<Listener>(journal, "crate");
    // The collider sits on a child while the body is on the crate, so one landing has three
    // receivers: ground, crate and shell.
    SceneObject& shell = scene.CreateObject("shell", &crate);
    shell.AddComponent<BoxCollider>();
    shell.AddComponent<Listener>(journal, "shell");

    // The box falls 1.5 units in about 0.55 s and then rests for the remainder of the 2 s; a
    // repeated enter while resting would push the count above 3.
    Steps(100);
    ASSERT_EQ(journal.contacts.size(), 3u);
    for (const Journal::Contact& contact : journal.contacts) {
        const bool isGround = contact.receiver == "ground";
        SCOPED_TRACE(contact.receiver);
        // The crate has no collider of its own, so its listener is told of the shell as well.
        EXPECT_EQ(contact.self, isGround ? "ground" : "shell");
        EXPECT_EQ(contact.other, isGround ? "shell" : "ground");
        EXPECT_EQ(contact.otherHasBody, isGround);
        EXPECT_NEAR(contact.normal.y, isGround ? -1.0f : 1.0f, 1e-3f) << "towards the receiver";
        EXPECT_GT(contact.impulse, 0.0f);
    }
}

TEST_F(PhysicsEventsTest, BallPassingThroughTriggerEntersAndExitsOnce) {
    Trigger("gate", {0, 0, 0}).AddComponent<Listener>(journal, "gate");
    SceneObject& ball = Ball("ball", {-5, 0, 0});
    ball.AddComponent<Listener>(journal, "ball");
    ball.GetComponent<Rigidbody>()->SetVelocity({5, 0, 0});

    // At speed 5 for 2 s the ball goes from x = -5 to 5. It touches the gate, which spans -1 to 1,
    // between about -1.5 and 1.5.
    Steps(100);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"gate enter ball", "ball enter gate", "gate exit ball",
                                                       "ball exit gate"}));
    EXPECT_NEAR(ball.GetTransform().Position().x, 5.0f, 1e-3f) << "a trigger pushes nothing";
}

TEST_F(PhysicsEventsTest, TriggerOnABodyIgnoresThatBodyAndFollowsIt) {
    SceneObject& car = Ball("car", {-5, 0, 0});
    car.AddComponent<Listener>(journal, "car");
    SceneObject& sensor = Trigger("sensor", {0, 0, 0});
    // With false the sensor keeps its local position of zero, which puts it on the car instead of
    // at the world origin.
    sensor.SetParent(&car, false);
    sensor.AddComponent<Listener>(journal, "sensor");
    // Above the car's path: only the sensor reaches it.
    Ball("post", {5, 1.2f, 0}).GetComponent<Rigidbody>()->SetKinematic(true);
    car.GetComponent<Rigidbody>()->SetVelocity({5, 0, 0});

    // The car stops at x = 5 with the post still inside the sensor, so no exit is due. The sensor
    // reaches up to y = 1, the post down to 0.7 and the car up to 0.5. The car's own listener must
    // stay silent.
    Steps(100);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"sensor enter post"}));
}

struct DestroyCase {
    const char* destroyed;
    const char* heard;
};

class PhysicsDestroyEventsTest : public PhysicsEventsTest,
                                 public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(PhysicsDestroyEventsTest, DestroyingOneSideEndsTheOverlapForTheOther) {
    Trigger("gate", {0, 0, 0}).AddComponent<Listener>(journal, "gate");
    Ball("ball", {0, 0, 0}).AddComponent<Listener>(journal, "ball");
    Steps(2);
    ASSERT_EQ(Count("gate enter ball"), 1u);
    journal.lines.clear();

    // The parameter is looked up as an object name, so it has to match one of the names created
    // above.
    scene.Destroy(*scene.FindObject(GetParam().destroyed));
    Steps(10);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{GetParam().heard}));
}

INSTANTIATE_TEST_SUITE_P(Sides, PhysicsDestroyEventsTest,
                         ::testing::Values(DestroyCase{"ball", "gate exit ball"},
                                           DestroyCase{"gate", "ball exit gate"}),
                         [](const auto& info) { return std::string(info.param.destroyed); });

TEST_F(PhysicsEventsTest, DisablingTheTriggerEndsTheOverlapForTheOtherOnly) {
    SceneObject& gate = Trigger("gate", {0, 0, 0});
    gate.AddComponent<Listener>(journal, "gate");
    Ball("ball", {0, 0, 0}).AddComponent<Listener>(journal, "ball");
    Steps(2);
    journal.lines.clear();

    // The inactive gate gets no exit call of its own, but both sides hear a new enter once it is
    // active again.
    gate.SetActive(false);
    Steps(2);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"ball exit gate"}));
    gate.SetActive(true);
    Steps(2);
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"ball exit gate", "gate enter ball", "ball enter gate"}));
}

TEST_F(PhysicsEventsTest, RebuildingABodyInsideATriggerIsNoChange) {
    Trigger("gate", {0, 0, 0}).AddComponent<Listener>(journal, "gate");
    SceneObject& ball = Ball("ball", {0, 0, 0});
    Steps(2);
    journal.lines.clear();

    // Both changes alter the built body while the ball stays at the gate's centre; the gate must
    // hear neither an exit nor a second enter.
    ball.GetComponent<SphereCollider>()->SetRadius(0.4f);
    ball.GetComponent<Rigidbody>()->mass = 2.0f;
    Steps(3);
    // The streamed message is evaluated only if the expectation fails, so front() is not called on
    // an empty vector.
    EXPECT_TRUE(journal.lines.empty()) << journal.lines.front();
}

}  // namespace
}  // namespace Engine::Testing
