/*
 * Checks the gates across the road: numbered checkpoints, the start gate and the barrier that
 * closes behind a car. The fixture supplies the managers and builds checkpoints by hand, wiring
 * the parts a gate refers to. Init then places and labels the gate, after which passing, resetting
 * or stepping the scene shows how its state changes. Delays are checked from both sides, with one
 * batch of steps ending before the change and another after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Collider.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/Rigidbody.h"
#include "engine/scene/TextLabel.h"
#include "game/core/Managers.h"
#include "game/score/ScoreManager.h"
#include "game/track/objects/CheckpointController.h"
#include "game/track/objects/GateBarierController.h"
#include "game/track/objects/StartGateController.h"
#include "support/game/FakePlatform.h"

using GamePlay::TrackObjects::CheckpointController;
using GamePlay::TrackObjects::StartGateController;

namespace {

class GatesTest : public ::testing::Test {
protected:
    GatesTest() {
        // The start gate's label depends on the current race, so the fixture keeps the score
        // manager at hand for tests to set it.
        Engine::SceneObject& managers = scene.CreateObject("Managers");
        score = &managers.AddComponent<GamePlay::ScoreManager>();
        managers.AddComponent<Core::Managers>();
    }

    // A checkpoint gate with two loose blocks standing across the road.
    CheckpointController& MakeCheckpoint() {
        Engine::SceneObject& root = scene.CreateObject("Checkpoint");
        auto& gate = root.AddComponent<CheckpointController>();
        gate.CheckpointLabel = &scene.CreateObject("Label", &root).AddComponent<Engine::TextLabel>();
        gate.LineTransform = &scene.CreateObject("Line", &root);
        gate.Trigger = &scene.CreateObject("Trigger", &root);
        for (float x : {-5.0f, 5.0f}) {
            Engine::SceneObject& block = scene.CreateObject("Block", &root);
            block.GetTransform().SetLocalPosition({x, 1, 0});
            block.AddComponent<Engine::BoxCollider>();
            // The blocks start kinematic so that they stand still; a later test checks when the
            // gate lets them go.
            block.AddComponent<Engine::Rigidbody>().SetKinematic(true);
            gate.Blocks.emplace_back(&block.AddComponent<Engine::MeshRenderer>());
        }
        return gate;
    }

    // Declared before the scene, so it is built first and destroyed last.
    TestSupport::FakePlatform platform;
    Engine::Scene scene;
    GamePlay::ScoreManager* score = nullptr;
};

TEST_F(GatesTest, CheckpointIsLabelledPlacedAndPassedOnce) {
    CheckpointController& gate = MakeCheckpoint();
    // The arguments are the number, the position, the road's direction and its width; the width
    // becomes the line's x scale.
    gate.Init(3, {10, 2, 50}, {1, 0, 0}, 19.5f);
    EXPECT_EQ(gate.CheckpointLabel->text, "Checkpoint 3");
    EXPECT_EQ(gate.Trigger->Name(), "3");
    EXPECT_EQ(gate.LineTransform->GetTransform().LocalScale(), glm::vec3(19.5f, 0.6f, 0.8f));
    const auto restart = gate.GetPos();
    // A car restarts 2 units back along the direction and 0.1 up: from (10, 2, 50) heading +x that
    // is (8, 2.1, 50).
    EXPECT_NEAR(glm::distance(restart[0], glm::vec3(8, 2.1f, 50)), 0, 1e-5);
    EXPECT_NEAR(glm::distance(restart[1], glm::vec3(1, 0, 0)), 0, 1e-5);

    // Passing returns the gate's number and switches its trigger off, so the same gate cannot be
    // entered twice.
    EXPECT_EQ(gate.OnPass(), 3);
    EXPECT_FALSE(gate.Trigger->ActiveSelf());
    for (const auto& block : gate.Blocks) {
        EXPECT_EQ(block->Color(), gate.PassColor);
    }
}

TEST_F(GatesTest, CheckpointResetPutsKnockedBlocksBackInThePassColour) {
    CheckpointController& gate = MakeCheckpoint();
    gate.Init(1, {0, 0, 30}, {0, 0, 1}, 20);
    // Taken after Init, since Init moves the gate and its blocks move with it.
    const glm::vec3 home = gate.Blocks[0]->GetTransform().Position();
    scene.Step(1.0f / 60);
    gate.OnPass();
    auto* body = gate.Blocks[0]->GetComponent<Engine::Rigidbody>();
    // Moves and turns the block through its body, as a collision would, so the reset has a
    // displaced pose to undo.
    body->SetPosition(home + glm::vec3(3, -1, 7));
    body->SetRotation(glm::angleAxis(1.0f, glm::vec3(0, 0, 1)));
    // The reset restores the blocks' places but not the gate's unpassed state: the colour stays
    // and the trigger remains off.
    gate.ResetCheckpoint();
    EXPECT_NEAR(glm::distance(gate.Blocks[0]->GetTransform().Position(), home), 0, 1e-4);
    EXPECT_EQ(body->Velocity(), glm::vec3(0));
    EXPECT_EQ(gate.Blocks[0]->Color(), gate.PassColor);
    EXPECT_FALSE(gate.Trigger->ActiveSelf());
}

TEST_F(GatesTest, GateBlocksComeLooseAfterHalfASecond) {
    CheckpointController& gate = MakeCheckpoint();
    gate.Init(1, {0, 0, 30}, {0, 0, 1}, 20);
    auto* body = gate.Blocks[1]->GetComponent<Engine::Rigidbody>();
    // 25 steps are about 0.42 s, still short of the half second; the 10 further steps below bring
    // it to about 0.58 s.
    for (int i = 0; i < 25; ++i) {
        scene.Step(1.0f / 60);
    }
    EXPECT_TRUE(body->IsKinematic());
    for (int i = 0; i < 10; ++i) {
        scene.Step(1.0f / 60);
    }
    EXPECT_FALSE(body->IsKinematic());
}

TEST_F(GatesTest, StartGateLabelAndLine) {
    Engine::SceneObject& root = scene.CreateObject("StartGates");
    auto& gate = root.AddComponent<StartGateController>();
    gate.StartLineTransform = &scene.CreateObject("Line", &root);
    gate.RaceNumLabel = &scene.CreateObject("Label", &root).AddComponent<Engine::TextLabel>();
    const struct {
        int race;
        bool bonus;
        const char* label;
    } cases[] = {{7, false, "Race 7"}, {1, false, "Race 1"}, {10, true, "Bonus Level"}};
    // The same gate is initialised again for each case, so a label left over from the previous one
    // would show. In the bonus case the race number 10 must not appear.
    for (const auto& c : cases) {
        score->currentRace = c.race;
        gate.Init(22.5f, c.bonus);
        EXPECT_EQ(gate.RaceNumLabel->text, c.label);
    }
    EXPECT_EQ(gate.StartLineTransform->GetTransform().LocalScale(), glm::vec3(22.5f, 0.45f, 1));
}

TEST_F(GatesTest, BarrierClosesOnlyBehindACarLeavingForwards) {
    Engine::SceneObject& gateObject = scene.CreateObject("Barrier");
    gateObject.GetTransform().SetPosition({0, 0, 100});
    auto& trigger = gateObject.AddComponent<Engine::BoxCollider>();
    trigger.SetTrigger(true);
    auto& barrier = gateObject.AddComponent<GamePlay::TrackObjects::GateBarierController>();
    Engine::SceneObject& roadBlock = scene.CreateObject("RoadBlock");
    barrier.RoadBlock = &roadBlock;
    Engine::SceneObject& car = scene.CreateObject("Car");
    auto& carCollider = car.AddComponent<Engine::BoxCollider>();
    scene.Step(1.0f / 60);
    // Nothing in the test hides the road block, so the barrier itself must have done so by the end
    // of the first step.
    EXPECT_FALSE(roadBlock.ActiveSelf());

    // Leaving at z = 95, before the gate at z = 100, means the car backed out, so the trigger
    // stays ready for another try.
    car.GetTransform().SetPosition({0, 0, 95});
    barrier.OnTriggerExit(carCollider);
    EXPECT_TRUE(trigger.Enabled());

    // At z = 105 the car is past the gate. The trigger goes off at once, while the road block
    // waits.
    car.GetTransform().SetPosition({0, 0, 105});
    barrier.OnTriggerExit(carCollider);
    EXPECT_FALSE(trigger.Enabled());
    // After 30 steps, 0.5 s, the road is still open; after 55, about 0.92 s, the block stands and
    // the gate object has switched itself off.
    for (int i = 0; i < 30; ++i) {
        scene.Step(1.0f / 60);
    }
    EXPECT_FALSE(roadBlock.ActiveSelf());
    for (int i = 0; i < 25; ++i) {
        scene.Step(1.0f / 60);
    }
    EXPECT_TRUE(roadBlock.ActiveSelf());
    EXPECT_FALSE(gateObject.ActiveSelf());
}

}  // namespace
