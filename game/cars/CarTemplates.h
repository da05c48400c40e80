#pragma once

#include "engine/core/Template.h"

namespace GamePlay::Cars {

/// The cars as templates: the player's car and the opponent car share the model and the physics;
/// the opponent also gets its driver.
class CarTemplates {
public:
    /// Kilograms: heavy enough that the model's road force (1500) presses it down firmly but bounded.
    static constexpr float CAR_MASS = 100.0f;

    static Engine::TemplateRef PlayerCar();
    static Engine::TemplateRef OpponentCar();
    /// The name-and-place label shown over a car.
    static Engine::TemplateRef PlayerInfo();
};

}  // namespace GamePlay::Cars
