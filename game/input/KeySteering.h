#pragma once

namespace Engine {
class KeyInput;
}

namespace GamePlay::Input {

class SteeringWheelController;

/// Keyboard and gamepad steering, for frames without a finger on the screen. The key axis
/// (-1 left .. 1 right, ramped by Engine::KeyInput) turns the wheel to the angle a slide to that
/// lock would, and the wheel hands it to the car as a slide does: the same values for the same lock.
/// With nothing held the wheel springs back as after a lifted finger, and the axis follows the wheel,
/// so the next press ramps on from where the wheel stands.
class KeySteering {
public:
    static void Update(Engine::KeyInput& keys, SteeringWheelController& wheel);
};

}  // namespace GamePlay::Input
