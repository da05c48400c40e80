/*
 * Drives the player car from its template along a single road strip and checks speed, lane
 * keeping, landing and the coin chain. SetUp fixes the global time scale and physics step first,
 * then builds the road, then places the car on it and starts the race. Tests that need motion step
 * the scene, except for the standstill test, which calls FixedUpdate itself so that it knows
 * exactly how many steps were run.
 */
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
#include "game/core/ABTesting.h"
#include "game/core/Managers.h"
#include "game/score/ScoreManager.h"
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
        // The points drop 2 between z 0 and z 400, a slope of half a percent, so the car drives on
        // nearly level ground.
        spline.spline.SetPoints({{{0, 0, -50}}, {{0, 0, 0}}, {{0, -2, 400}}, {{0, -2.2f, 420}}});
        road.AddComponent<Engine::MeshFilter>();
        auto& strip = road.AddComponent<Engine::PathMeshComponent>();
        strip.builder.width = 22;
        // The mesh has to be built before the collider below takes it from the filter.
        strip.RebuildImmediate();
        road.AddComponent<Engine::MeshCollider>().SetMesh(road.GetComponent<Engine::MeshFilter>()->mesh);
        Engine::SceneObject& object = scene.Instantiate(GamePlay::Cars::CarTemplates::PlayerCar());
        car = object.GetComponent<CarController>();
        object.GetTransform().SetPosition({0, 0, 0});
        // The second argument is the speed gained per physics step, as the standstill test
        // confirms.
        car->SetDefaultParams(false, 0.05f, 0);
        car->StartRace();
    }
    void RunSeconds(float simSeconds) {
        // Time is counted in game seconds: a frame of 1/60 real second at scale 1.35 advances
        // 0.0225. RunSeconds(6) is thus 267 frames, or about 4.45 real seconds.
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
    EXPECT_TRUE(car->isGrounded());
    EXPECT_NEAR(p.x, 0, 0.05f);
    // Six game seconds are about 300 steps, and 0.05 a step would add up to 15 without a limit, so
    // exact equality shows that the cap holds.
    EXPECT_FLOAT_EQ(car->speed, car->maxCarSpeed);
    const glm::vec3 v = car->Body()->Velocity();
    // The speed field is not in units per second: a value of 4.65 means about 21.6 along the
    // ground.
    EXPECT_NEAR(glm::length(glm::vec2(v.x, v.z)), car->speed * car->speed, 0.05f)
        << "horizontal speed is speed squared";
    EXPECT_GT(p.z, 70.0f);
}

// A car dropping onto the road from high up moves over a metre a step: more than its balls are wide.
TEST_F(CarDrivingTest, LandsOnTheRoadFromAHighDropInsteadOfFallingThrough) {
    RunSeconds(1);
    car->GetTransform().SetPosition(car->GetTransform().Position() + glm::vec3(0, 1.5f, 0));
    // At 65 down, a step of 0.02 covers 1.3, so the drop of 1.5 is crossed during the second step.
    car->Body()->SetVelocity(car->Body()->Velocity() + glm::vec3(0, -65, 0));
    RunSeconds(1);
    EXPECT_TRUE(car->isGrounded());
    EXPECT_GT(car->GetTransform().Position().y, -1.0f);
}

TEST_F(CarDrivingTest, GainsTheAccelerationEveryStepFromAStandstill) {
    car->SetDefaultParams(false, 0.05f, 0);
    car->StartRace();
    int steps = 0;
    while (steps < 20) {
        // Scaled by 1.35, this frame is worth one fixed step of 0.02. Rounding can still yield
        // none or two, which is why the inner loop counts the steps really run and the check uses
        // that count instead of 20.
        Engine::Time::BeginFrame(0.02f / 1.35f);
        while (Engine::Time::BeginFixedStep()) {
            car->FixedUpdate();
            Engine::Time::EndFixedStep();
            steps++;
        }
    }
    EXPECT_NEAR(car->speed, 0.05f * static_cast<float>(steps), 1e-4f);
}

TEST_F(CarDrivingTest, TopSpeedByDifficultyFlagAndTrack) {
    struct Case {
        float difficulty;
        bool higherStart;
        bool platformBonus;
        float maxSpeed;
    };
    // The rows fit 4.65 plus 0.45 times the difficulty, with 0.05 more for the higher start and a
    // ceiling of 4.8 on a platform bonus track. There, difficulty 0.5 would give 4.875 and is held
    // at 4.8, while 0.1 gives 4.695 and stays below the ceiling.
    const Case cases[] = {{0, false, false, 4.65f}, {0, true, false, 4.7f},    {1, false, false, 5.1f},
                          {1, false, true, 4.8f},   {0.5f, false, true, 4.8f}, {0.1f, false, true, 4.695f}};
    Engine::SceneObject& managers = scene.CreateObject("Managers");
    auto& score = managers.AddComponent<GamePlay::ScoreManager>();
    managers.AddComponent<Core::Managers>();
    for (const Case& c : cases) {
        score.globalDifficulty = c.difficulty;
        score.isPlatformBonusTrack = c.platformBonus;
        // The flag is static and outlives this test; the last row leaves it false.
        Core::ABTesting::HIGHER_START_SPEED = c.higherStart;
        car->SetupMaxSpeed();
        EXPECT_NEAR(car->maxCarSpeed, c.maxSpeed, 1e-5f) << c.difficulty << " " << c.higherStart;
    }
}

TEST_F(CarDrivingTest, CoinChainHoldsForThreeSeconds) {
    Engine::SceneObject& coin = scene.CreateObject("coin");
    // Each gap is measured from the previous coin. The third coin comes 5.8 s after the first and
    // still extends the chain, so the three seconds restart with every coin; the gap of 3.1 breaks
    // it and counting begins again at 1.
    const float gaps[] = {0, 2.9f, 2.9f, 3.1f, 1.0f};
    const int chain[] = {1, 2, 3, 1, 2};
    for (int i = 0; i < 5; ++i) {
        const float until = Engine::Time::time() + gaps[i];
        while (Engine::Time::time() < until) {
            // Small steps overshoot the wanted time by under 0.006 game seconds, far less than the
            // 0.1 that separates the gaps from the limit.
            scene.Step(1.0f / 240);
        }
        // The same coin serves all five rounds, and collecting it switches it off.
        coin.SetActive(true);
        car->OnCoinCollect(coin);
        EXPECT_EQ(car->collectedCoinsCount(), chain[i]) << "coin " << i;
        EXPECT_FALSE(coin.ActiveSelf());
    }
}

}  // namespace
