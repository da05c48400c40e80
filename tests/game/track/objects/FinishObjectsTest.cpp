#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/PhysicsScene.h"
#include "game/track/objects/FinishDestroyObjectsController.h"
#include "game/track/objects/FinishFireworksController.h"
#include "game/track/objects/FinishHitObjectController.h"
#include "game/track/objects/FinishTriggerController.h"
#include "support/game/FakePlatform.h"

using namespace GamePlay::TrackObjects;

namespace {

// Counts how often a gun object is switched on, which is how a gun is played.
class ShotCounter : public Engine::Component {
public:
    int shots = 0;
    void OnEnable() override { ++shots; }
};

class FinishObjectsTest : public ::testing::Test {
protected:
    TestSupport::FakePlatform platform;
    Engine::Scene scene;
};

TEST_F(FinishObjectsTest, FireworksGoOffOncePerFinish) {
    Engine::SceneObject& fireworksObject = scene.CreateObject("Fireworks");
    auto& fireworks = fireworksObject.AddComponent<FinishFireworksController>();
    std::vector<ShotCounter*> guns;
    for (int i = 0; i < 3; ++i) {
        Engine::SceneObject& gun = scene.CreateObject("Gun", &fireworksObject);
        guns.push_back(&gun.AddComponent<ShotCounter>());
        fireworks.f_guns.emplace_back(&gun);
    }
    auto& trigger = scene.CreateObject("Finish").AddComponent<FinishTriggerController>();
    trigger.Fireworks = &fireworks;
    trigger.OnFinish();
    trigger.OnFinish();
    for (ShotCounter* gun : guns) {
        EXPECT_EQ(gun->shots, 2);  // switched on once at creation, once by the shot
    }
    fireworks.ShootSmall();
    EXPECT_EQ(guns[0]->shots, 3);
    EXPECT_EQ(guns[1]->shots, 3);
    EXPECT_EQ(guns[2]->shots, 2);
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
