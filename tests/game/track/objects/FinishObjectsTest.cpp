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
    TestSupport::FakePlatform platform;
    Engine::Scene scene;
};

TEST_F(FinishObjectsTest, FireworksGoOffOncePerFinish) {
    Engine::SceneObject& fireworksObject = scene.CreateObject("Fireworks");
    auto& fireworks = fireworksObject.AddComponent<FinishFireworksController>();
    std::vector<Engine::ParticleEmitter*> guns;
    for (int i = 0; i < 3; ++i) {
        Engine::SceneObject& gun = scene.CreateObject("Gun", &fireworksObject);
        guns.push_back(&gun.AddComponent<Engine::ParticleEmitter>());
        fireworks.f_guns.emplace_back(&gun);
    }
    fireworks.ShootSmall();
    EXPECT_TRUE(guns[0]->IsPlaying() && guns[1]->IsPlaying());
    EXPECT_FALSE(guns[2]->IsPlaying());
    for (Engine::ParticleEmitter* gun : guns) {
        gun->Stop();
    }

    auto& trigger = scene.CreateObject("Finish").AddComponent<FinishTriggerController>();
    trigger.Fireworks = &fireworks;
    trigger.OnFinish();
    for (Engine::ParticleEmitter* gun : guns) {
        EXPECT_TRUE(gun->IsPlaying());
        gun->Stop();
    }
    trigger.OnFinish();
    for (Engine::ParticleEmitter* gun : guns) {
        EXPECT_FALSE(gun->IsPlaying());
    }
}

TEST_F(FinishObjectsTest, HitObjectNoticesRealHitsOnly) {
    Engine::SceneObject& object = scene.CreateObject("Barrel");
    object.GetTransform().SetPosition({0, 1, 50});
    auto& hit = object.AddComponent<FinishHitObjectController>();
    int reported = 0;
    hit.OnHitObject = [&] { ++reported; };
    scene.Step(1.0f / 60);
    EXPECT_FALSE(hit.IsHit());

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
    Engine::Log::SetSink({});
    EXPECT_EQ(log, (std::vector<std::string>{"Perfect! All objects destroyed"}));
    EXPECT_TRUE(counter.IsPerfectHit());
}

}  // namespace
