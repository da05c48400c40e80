#include "game/input/KeySteering.h"

#include "engine/input/KeyInput.h"
#include "game/input/SteeringWheelController.h"

namespace GamePlay::Input {

void KeySteering::Update(Engine::KeyInput& keys, SteeringWheelController& wheel) {
    constexpr float MAX = SteeringWheelController::MAX_ANGLE;
    if (keys.SteeringHeld()) {
        // Right on the axis is a clockwise turn: a negative wheel angle.
        wheel.ControlAngle(-keys.Steering() * MAX);
        return;
    }
    wheel.ControlRelease();
    keys.SetSteering(-wheel.wheelAngle / MAX);
}

}  // namespace GamePlay::Input
