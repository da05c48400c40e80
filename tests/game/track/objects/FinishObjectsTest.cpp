/*
 * Checks the props around a finish line: fireworks, objects that can be knocked over, and the
 * counter of destroyed objects. The tests call the controllers' handlers directly and use scene
 * steps for what runs on game time. The trigger passes a finish on to the fireworks, which hand
 * out sparks shell by shell. Hits are judged by contact strength together with how far the object
 * has moved or tipped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/ParticleEmitter.h"
#include "engine/scene/PhysicsScene.h"
#include "game/track/objects/FinishDestroyObjectsController.h"
#include "game/track/objects/FinishFireworksController.h"
#include "game/track/objects/FinishHitObjectController.h"
#include "game/track/objects/FinishTriggerController.h"
#include "support/game/FakePlatform.h"

using namespace GamePlay::TrackObjects;

namespace {

class FinishObjectsTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the platform outlives the scene that is declared
    // after it.
    TestSupport::FakePlatform platform;
    Engine::Scene scene;
};

TEST_F(FinishObjectsTest, FireworksBurstOneShellAfterAnotherOncePerFinish) {
    Engine::SceneObject& fireworksObject = scene.CreateObject("Fireworks");
    auto& fireworks = fireworksObject.AddComponent<FinishFireworksController>();
    std::vector<Engine::ParticleEmitter*> shells;
    for (int i = 0; i < 3; ++i) {
        Engine::SceneObject& shell = scene.CreateObject("Gun", &fireworksObject);
        shells.push_back(&shell.AddComponent<Engine::ParticleEmitter>());
        fireworks.f_guns.emplace_back(&shell);
    }
    // Sparks asked of each shell over `seconds` of game time, in steps of a frame.
    const auto play = [&](float seconds) {
        std::vector<int> sparks(shells.size(), 0);
        for (float t = 0; t < seconds; t += 1.0f / 60) {
            scene.Step(1.0f / 60);
            for (size_t i = 0; i < shells.size(); ++i) {
                // Taking a burst also clears it, so adding up the steps counts each spark once.
                sparks[i] += shells[i]->TakeBurst();
            }
        }
        return sparks;
    };
    constexpr int SPARKS = FinishFireworksController::SPARKS;
    constexpr float GAP = FinishFireworksController::BURST_GAP;

    // The small show fires two of the three shells: the first during the call itself, the second
    // more than half a gap later.
    fireworks.ShootSmall();
    EXPECT_EQ(shells[0]->TakeBurst(), SPARKS) << "the first shell goes at once";
    EXPECT_EQ(play(GAP * 0.5f), std::vector<int>({0, 0, 0}));
    EXPECT_EQ(play(GAP * 5), std::vector<int>({0, SPARKS, 0})) << "then the second, and that is all";

    auto& trigger = scene.CreateObject("Finish").AddComponent<FinishTriggerController>();
    trigger.Fireworks = &fireworks;
    trigger.OnFinish();
    trigger.OnFinish();
    const int rounds = FinishFireworksController::ROUNDS;
    // One gap for each shell of each round, plus a second of slack. The second OnFinish must add
    // nothing, or the totals would exceed SPARKS * rounds.
    EXPECT_EQ(play(GAP * 3 * static_cast<float>(rounds) + 1), std::vector<int>(3, SPARKS * rounds))
        << "every shell, every round, once per finish";
}

TEST_F(FinishObjectsTest, HitObjectNoticesRealHitsOnly) {
    Engine::SceneObject& object = scene.CreateObject("Barrel");
    object.GetTransform().SetPosition({0, 1, 50});
    auto& hit = object.AddComponent<FinishHitObjectController>();
    int reported = 0;
    hit.OnHitObject = [&] { ++reported; };
    // The place held at this first step, z = 50, is what the moves below are measured from.
    scene.Step(1.0f / 60);
    EXPECT_FALSE(hit.IsHit());

    // The object is a full unit away, enough for IsHit, but an impulse of 1 is too weak to be
    // reported.
    Engine::ContactInfo brush;
    brush.impulse = 1;
    object.GetTransform().SetPosition({0, 1, 51});
    hit.OnContactEnter(brush);
    EXPECT_EQ(reported, 0);
    EXPECT_TRUE(hit.IsHit());

    Engine::ContactInfo knock;
    knock.impulse = 5;
    object.GetTransform().SetPosition({0, 1, 50.2f});
    hit.OnContactEnter(knock);
    EXPECT_EQ(reported, 0);  // hard, but it did not move far
    object.GetTransform().SetEulerAngles({60, 0, 0});
    EXPECT_TRUE(hit.IsHit());  // tipped over in place

    // Two units away with an impulse of 5 meets both conditions; the second contact must not
    // report again.
    object.GetTransform().SetPosition({2, 1, 50});
    hit.OnContactEnter(knock);
    hit.OnContactEnter(knock);
    EXPECT_EQ(reported, 1);
    EXPECT_FALSE(hit.IsHit());  // reported once, then done
}

TEST_F(FinishObjectsTest, DestroyCounterLogsWhenTheLastObjectFalls) {
    std::vector<std::string> log;
    Engine::Log::SetSink([&](std::string_view line) { log.emplace_back(line); });
    auto& counter = scene.CreateObject("Counter").AddComponent<FinishDestroyObjectsController>();
    counter.objectsCount = 2;
    counter.OnHitObject();
    EXPECT_TRUE(log.empty());
    counter.OnHitObject();
    // The sink holds a reference to the local log, so it is removed before the test ends.
    Engine::Log::SetSink({});
    EXPECT_EQ(log, (std::vector<std::string>{"Perfect! All objects destroyed"}));
    EXPECT_TRUE(counter.IsPerfectHit());
}

}  // namespace
