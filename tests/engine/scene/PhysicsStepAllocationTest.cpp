// A physics step of the same kind as the last must not touch the heap: bodies at rest, a ball passing a
// trigger and a crate landing again and again reuse every buffer of the sync, the write-back, the contact
// bookkeeping and the dispatch. The whole executable's operator new is counted during the measured steps.
#include <gtest/gtest.h>

#include "PhysicsTestScene.h"
#include "support/AllocationCounter.h"

namespace Engine::Testing {
namespace {

// One cycle: the ball crosses the gate and back, the crate is lifted and lands.
constexpr int CYCLE_STEPS = 100;

class Shuttle : public Component {
public:
    int step = 0;
    void FixedUpdate() override {
        Rigidbody& body = *GetComponent<Rigidbody>();
        body.SetVelocity({(step++ / (CYCLE_STEPS / 2)) % 2 == 0 ? 10.0f : -10.0f, 0, 0});
    }
};

class Dropper : public Component {
public:
    int step = 0;
    void FixedUpdate() override {
        if (step++ % CYCLE_STEPS == 0) {
            GetComponent<Rigidbody>()->SetPosition({0, 2, 8});
        }
    }
};

// Hears everything and keeps nothing: the journal's strings would allocate.
class Counter : public Component {
public:
    int heard = 0;
    void OnContactEnter(const ContactInfo&) override { ++heard; }
    void OnTriggerEnter(Collider&) override { ++heard; }
    void OnTriggerExit(Collider&) override { ++heard; }
};

class PhysicsStepAllocation : public PhysicsTestScene {};

TEST_F(PhysicsStepAllocation, SteadyStepsAllocateNothing) {
    Ground();
    for (int i = 0; i < 40; ++i) {
        SceneObject& prop = Crate("prop", {(i % 8) * 2.0f - 8.0f, 0.5f, -4.0f - (i / 8) * 2.0f});
        prop.GetComponent<Rigidbody>()->allowSleep = true;
    }
    SceneObject& gate = Trigger("gate", {0, 1, 0});
    Counter& gateHeard = gate.AddComponent<Counter>();
    SceneObject& ball = Ball("ball", {-6, 1, 0});
    ball.AddComponent<Shuttle>();
    SceneObject& crate = Crate("crate", {0, 2, 8});
    crate.AddComponent<Dropper>();
    Counter& crateHeard = crate.AddComponent<Counter>();

    Steps(3 * CYCLE_STEPS);
    const int gateBefore = gateHeard.heard;
    const int crateBefore = crateHeard.heard;
    TestSupport::AllocationCounter::Reset();
    TestSupport::AllocationCounter::SetCounting(true);
    Steps(3 * CYCLE_STEPS);
    TestSupport::AllocationCounter::SetCounting(false);
    EXPECT_EQ(TestSupport::AllocationCounter::Count(), 0);
    EXPECT_GE(gateHeard.heard - gateBefore, 6) << "the ball went in and out of the gate each cycle";
    EXPECT_GE(crateHeard.heard - crateBefore, 3) << "the crate landed each cycle";
}

}  // namespace
}  // namespace Engine::Testing
