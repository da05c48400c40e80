#pragma once

#include <functional>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/input/ControlsType.h"
#include "game/input/InputMethod.h"

namespace GamePlay::Input {

class SteeringWheelController;

/// The player's finger (Managers::Input()). Each frame, while active, it reads the first touch of
/// the scene's Engine::TouchInput and forwards press, move and release to the steering control; a
/// second finger is ignored. With no finger down the control springs back to the centre.
///
/// The steering control registers itself in `SteeringWheel` before its first frame. During the jump
/// finish a touch start fills the finish-boost gauge and steers nothing.
class PlayerInputManager : public Engine::Component {
public:
    InputMethod inputType = InputMethod::TouchInput;
    ControlsType controlsType = ControlsType::SteeringWheel;
    /// Taps go to the finish-boost gauge instead of the steering.
    bool isFinishControlls = false;
    /// A finger is down on the control.
    bool isPress = false;
    /// Touches are read only while true.
    bool isActive = false;

    /// The control touches are forwarded to; set by SteeringWheelController::Start.
    Engine::Handle<SteeringWheelController> SteeringWheel;
    /// Raised for every tap in finish-controls mode; the finish-boost gauge fills on it.
    Engine::Event<> OnFinishTap;

    void Activate();
    /// Input off entirely (game over, platform finish).
    void Deactivate();
    /// Forgets the finger that is down (respawn); the wheel then springs back.
    void ResetInput();
    void ActivateFinishControlls();
    /// One tap on the finish-boost gauge (the finger's, or the autopilot's).
    void TapFinishGauge() { OnFinishTap.Invoke(); }
    /// Switches to slide steering for this and later runs of the control.
    void ActivateSlideControls();
    void EndMovement();

    /// Follows the race world on the same object: the finish switches the input off, or to the
    /// finish gauge.
    void Awake() override;
    /// Takes the controls type from the experiment flags and follows the player car (a respawn
    /// forgets the finger); runs before the steering control's Start as long as the UI is created
    /// after the manager object.
    void Start() override;
    void Update() override;

private:
    void StartMovement(const glm::vec2& screenPoint);
};

}  // namespace GamePlay::Input
