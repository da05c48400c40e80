/*
 * Calls the skin and effects controllers of a player car directly and reads back wheel rotations,
 * particle settings and tyre marks. The scene is never stepped, so what is read comes straight
 * from the preceding call. Both controllers must have had Init called, which SetUp does after
 * creating the car from its template.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/scene/ParticleEmitter.h"
#include "engine/scene/TrailRenderer.h"
#include "game/cars/CarFxController.h"
#include "game/cars/CarSkinController.h"
#include "game/cars/CarTemplates.h"
#include "support/game/FakePlatform.h"

using GamePlay::Cars::CarFxController;
using GamePlay::Cars::CarSkinController;

namespace {

class CarVisualsTest : public ::testing::Test {
protected:
    void SetUp() override {
        car = &scene.Instantiate(GamePlay::Cars::CarTemplates::PlayerCar());
        skin = car->GetComponent<CarSkinController>();
        fx = car->GetComponent<CarFxController>();
        skin->Init();
        fx->Init();
    }
    // Turns the forward axis by the wheel's local rotation and measures its heading in degrees: 0
    // is straight ahead and positive leans towards +x.
    float SteerOf(int wheel) const {
        const glm::quat turn = skin->Wheels[static_cast<size_t>(wheel)]->GetTransform().LocalRotation();
        const glm::vec3 forward = turn * glm::vec3(0, 0, 1);
        return glm::degrees(std::atan2(forward.x, forward.z));
    }

    TestSupport::FakePlatform platform;
    Engine::Scene scene;
    Engine::SceneObject* car = nullptr;
    CarSkinController* skin = nullptr;
    CarFxController* fx = nullptr;
};

TEST_F(CarVisualsTest, FrontWheelsShowTheSteerAngleUpTo75Degrees) {
    // The expected steer is 1.4 times the angle, limited to 75 either way: 20 gives 28, while 60
    // would give 84 and is cut to 75.
    struct Case {
        float angle;
        float steer;
    } cases[] = {{0, 0}, {20, 28}, {-30, -42}, {60, 75}, {-170, -75}};
    for (const Case& c : cases) {
        skin->RotateWheels(0, c.angle);
        EXPECT_NEAR(SteerOf(0), c.steer, 1e-3f) << "angle " << c.angle;
        // The other side is mounted turned round; it steers the same way.
        EXPECT_NEAR(std::remainder(SteerOf(1) - 180.0f, 360.0f), c.steer, 1e-3f) << "angle " << c.angle;
    }
    EXPECT_FLOAT_EQ(skin->frontWheelRotation, 0) << "a car standing still does not roll its wheels";
}

TEST_F(CarVisualsTest, FireTakesTheBoostUpToTheNextWholeNumber) {
    // Rounding up makes a boost of 0.01 count as 1. Rounding to the nearest would make it 0 and
    // leave the fire out.
    fx->Smoke(0, 0.01f);
    EXPECT_FLOAT_EQ(fx->FirePs->emissionRate, 90);
    EXPECT_FLOAT_EQ(fx->FirePs->sizeMultiplier, 0.1f);
    fx->Smoke(0, 0);
    EXPECT_FLOAT_EQ(fx->FirePs->emissionRate, 0);
}

TEST_F(CarVisualsTest, SmokeDarkensWithBoostAndTyresMarkOnlyWhileDrifting) {
    // Drift stays the same in both calls, so the change of colour comes from the boost alone.
    fx->Smoke(0.5f, 0);
    EXPECT_EQ(fx->SmokePs->startColor, glm::vec4(1));
    fx->Smoke(0.5f, 1);
    EXPECT_EQ(fx->SmokePs->startColor, fx->darkSmokeColor);
    struct Case {
        float drift;
        // The threshold itself already leaves marks; half of it does not.
        bool marks;
    } cases[] = {{0, false},
                 {CarFxController::MARKS_FROM * 0.5f, false},
                 {CarFxController::MARKS_FROM, true},
                 {1, true}};
    for (const Case& c : cases) {
        fx->Smoke(c.drift, 0);
        for (const auto& mark : fx->TyreMarks) {
            ASSERT_TRUE(mark);
            EXPECT_EQ(mark->emitting, c.marks) << "drift " << c.drift;
        }
    }
    // The previous call had full drift, so this also shows that the smoke stops again.
    fx->Smoke(0, 0);
    EXPECT_FLOAT_EQ(fx->SmokePs->emissionRate, 0) << "no drift, no smoke";
}

}  // namespace
