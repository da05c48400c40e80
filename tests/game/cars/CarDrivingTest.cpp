#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/scene/Collider.h"
#include "engine/scene/MeshFilter.h"
#include "engine/scene/PathMeshComponent.h"
#include "engine/scene/PhysicsScene.h"
#include "engine/scene/Rigidbody.h"
#include "engine/scene/SplineComponent.h"
#include "game/cars/CarController.h"
#include "game/cars/CarTemplates.h"
#include "game/track/content/TrackLayers.h"
#include "support/game/FakePlatform.h"

using GamePlay::Cars::CarController;

namespace {

// A car on a long straight road strip, without the rest of the game around it.
class CarDrivingTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Time::SetTimeScale(1.35f);
        Engine::Time::SetFixedDeltaTime(0.02f);
        GamePlay::Track::Content::TrackLayers::Register(scene.Extension<Engine::PhysicsScene>());
        Engine::SceneObject& road = scene.CreateObject("Road");
        road.SetTag("road");
        road.SetLayer(GamePlay::Track::Content::TrackLayers::ROAD);
        auto& spline = road.AddComponent<Engine::SplineComponent>();
        spline.spline.SetPoints({{{0, 0, -50}}, {{0, 0, 0}}, {{0, -2, 400}}, {{0, -2.2f, 420}}});
        road.AddComponent<Engine::MeshFilter>();
        auto& strip = road.AddComponent<Engine::PathMeshComponent>();
        strip.builder.width = 22;
        strip.RebuildImmediate();
        road.AddComponent<Engine::MeshCollider>().SetMesh(road.GetComponent<Engine::MeshFilter>()->mesh);
        Engine::SceneObject& object = scene.Instantiate(GamePlay::Cars::CarTemplates::PlayerCar());
        car = object.GetComponent<CarController>();
        object.GetTransform().SetPosition({0, 0, 0});
        car->SetDefaultParams(false, 0.05f, 0);
        car->StartRace();
    }
    void RunSeconds(float simSeconds) {
        for (float t = 0; t < simSeconds; t += 1.35f / 60) {
            scene.Step(1.0f / 60);
        }
    }
    TestSupport::FakePlatform platform;
    Engine::Scene scene;
    CarController* car = nullptr;
};

TEST_F(CarDrivingTest, AcceleratesToItsCapAndHoldsItsLaneWithoutSteering) {
    RunSeconds(6);
    const glm::vec3 p = car->GetTransform().Position();
    EXPECT_TRUE(car->isGrounded);
    EXPECT_NEAR(p.x, 0, 0.05f);
    EXPECT_FLOAT_EQ(car->speed, car->maxCarSpeed);
    const glm::vec3 v = car->Body()->Velocity();
    EXPECT_NEAR(glm::length(glm::vec2(v.x, v.z)), car->speed * car->speed, 0.05f)
        << "horizontal speed is speed squared";
    EXPECT_GT(p.z, 70.0f);
}

}  // namespace
