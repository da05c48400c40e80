/*
 * Turns the first finger, or the keys while no finger is held, into calls on the registered
 * steering control. Activate opens the gate, and from then on isPress picks the source: while it
 * is set, touch moves drive the wheel; while it is clear, KeySteering runs and also springs the
 * wheel back. In finish mode a press takes the same route but ends in OnFinishTap, and isPress
 * stays false. The world's finish event and the car's respawn event change these flags too.
 */
#include "game/input/PlayerInputManager.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/KeyInput.h"
#include "engine/input/TouchInput.h"
#include "game/cars/CarController.h"
#include "game/core/ABTesting.h"
#include "game/input/KeySteering.h"
#include "game/input/SteeringWheelController.h"
#include "game/race/WorldManager.h"

namespace GamePlay::Input {

void PlayerInputManager::Awake() {
    if (auto* world = GetComponent<WorldManager>()) {
        world->OnPlayerFinish.Subscribe(*this, [this](bool jumpFinish) {
            if (jumpFinish) {
                ActivateFinishControlls();
            } else {
                Deactivate();
            }
        });
    }
}

void PlayerInputManager::Start() {
    isFinishControlls = false;
    isPress = false;
    isActive = false;
    controlsType =
        Core::ABTesting::IS_SLIDE_CONTROLS ? ControlsType::HorizontalSlide : ControlsType::SteeringWheel;
    inputType = InputMethod::TouchInput;
    if (auto* world = GetComponent<WorldManager>(); world && world->PlayerCar) {
        world->PlayerCar->OnRespawning.Subscribe(*this, [this] { ResetInput(); });
    }
}

void PlayerInputManager::Activate() {
    isFinishControlls = false;
    isPress = false;
    isActive = true;
}

void PlayerInputManager::Deactivate() {
    isFinishControlls = false;
    isPress = false;
    isActive = false;
}

void PlayerInputManager::ResetInput() {
    // Clearing the flag is enough even with the finger still on the screen: Moved and Ended need
    // isPress, so that finger steers nothing until a new Began.
    isPress = false;
}

void PlayerInputManager::ActivateFinishControlls() {
    // isActive is left alone, so taps are read only if Activate ran before and Deactivate has not
    // run since.
    isFinishControlls = true;
    isPress = false;
}

void PlayerInputManager::ActivateSlideControls() {
    Core::ABTesting::IS_SLIDE_CONTROLS = true;
    controlsType = ControlsType::HorizontalSlide;
}

void PlayerInputManager::EndMovement() {
    if (isPress) {
        isPress = false;
    }
}

void PlayerInputManager::Update() {
    // A paused race takes no steering: the taps on its panel are not slides.
    if (!isActive || Engine::Time::paused()) {
        return;
    }
    Engine::KeyInput& keys = GetScene().Extension<Engine::KeyInput>();
    if (isFinishControlls && keys.Pressed(Engine::KeyAction::Confirm)) {
        // The point may be empty, because StartMovement returns in finish mode before it uses one.
        StartMovement({});
    }
    const Engine::TouchInput* touches = GetScene().FindExtension<Engine::TouchInput>();
    if (touches && touches->TouchCount() > 0) {
        // Only the first finger steers; any other finger is ignored.
        const Engine::Touch& touch = touches->GetTouch(0);
        if (touch.phase == Engine::TouchPhase::Began && !isPress) {
            StartMovement(touch.position);
        } else if (touch.phase == Engine::TouchPhase::Moved && isPress) {
            if (SteeringWheelController* wheel = SteeringWheel.Get()) {
                wheel->ControlUpdate(touch.position);
            }
        } else if (touch.phase == Engine::TouchPhase::Ended && isPress) {
            // Clearing it here lets the key branch below run in the same frame, so the spring-back
            // starts at once.
            isPress = false;
        }
    }
    // A finger on the screen wins over the keys.
    if (!isPress) {
        if (SteeringWheelController* wheel = SteeringWheel.Get()) {
            KeySteering::Update(keys, *wheel);
        }
    }
}

void PlayerInputManager::StartMovement(const glm::vec2& screenPoint) {
    if (isFinishControlls) {
        TapFinishGauge();
        return;
    }
    isPress = true;
    if (SteeringWheelController* wheel = SteeringWheel.Get()) {
        wheel->ControlStart(screenPoint);
    }
}

}  // namespace GamePlay::Input
