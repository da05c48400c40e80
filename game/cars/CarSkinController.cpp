/*
 * Resets the wheels and tyre trails, swaps the body texture and rolls the wheels. Init puts the
 * wheels at their mounting angles, and RotateWheels carries on from there, one call per fixed
 * step. An absent wheel, trail, body or colour manager just skips its part.
 */
#include "game/cars/CarSkinController.h"

#include <algorithm>
#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/TrailRenderer.h"
#include "game/core/Managers.h"
#include "game/track/ColorManager.h"

namespace GamePlay::Cars {

void CarSkinController::Init() {
    frontWheelRotation = 0;
    for (size_t i = 0; i < 4; ++i) {
        if (Trails[i]) {
            Trails[i]->Clear();
        }
        if (Wheels[i]) {
            Wheels[i]->GetTransform().SetLocalEulerAngles({0, i % 2 == 1 ? 180.0f : 0.0f, 0});
        }
    }
}

void CarSkinController::SetBodyTexture(const std::string& texture) {
    if (!CarBody) {
        return;
    }
    // Each car keeps its own copy of the body material, so colours never leak between cars.
    auto material =
        std::make_shared<Engine::Material>(CarBody->material ? *CarBody->material : Engine::Material{});
    material->texture = texture;
    CarBody->material = std::move(material);
}

void CarSkinController::SetCarColor(int colorId) {
    if (auto* colors = Core::Managers::Colors()) {
        SetBodyTexture(colors->GetCarColorTexture(colorId));
    }
}

void CarSkinController::SetRandomCarColor() {
    if (auto* colors = Core::Managers::Colors()) {
        SetBodyTexture(colors->GetRandomCarColor());
    }
}

void CarSkinController::RotateWheels(float speed, float angle) {
    // With a step of 0.02 s and a speed of 10, r is 20 degrees for the rear wheels and adds 10 to
    // the front ones.
    const float r = Engine::Time::fixedDeltaTime() * 100.0f * speed;
    if (Wheels[2]) {
        Wheels[2]->GetTransform().Rotate({r, 0, 0});
    }
    if (Wheels[3]) {
        // The 180 degree mounting points this wheel's x axis the other way, so the same roll needs
        // the opposite sign.
        Wheels[3]->GetTransform().Rotate({-r, 0, 0});
    }
    frontWheelRotation += 0.5f * r;
    // An angle of 30 steers by 42; the limit of 75 is reached near 54.
    const float s = std::clamp(angle * 1.4f, -75.0f, 75.0f);
    if (Wheels[0]) {
        // Steering replaces the whole rotation on each call, so the roll has to be summed in
        // frontWheelRotation.
        Wheels[0]->GetTransform().SetLocalEulerAngles({frontWheelRotation, s, 0});
    }
    if (Wheels[1]) {
        Wheels[1]->GetTransform().SetLocalEulerAngles({-frontWheelRotation, s + 180.0f, 0});
    }
}

}  // namespace GamePlay::Cars
