#pragma once

#include "engine/core/Component.h"
#include "game/input/ControlsType.h"

namespace Engine {
class RectTransform;
class SceneObject;
}  // namespace Engine

namespace GamePlay::Input {

/// The animated hand over the steering control for the first races: it swings along an arc over the
/// wheel, or slides left and right for the slide control. The phase advances per frame, not per
/// second, so the swing follows the frame rate (about 1.75 s at 60 frames per second).
class SteeringWheelLearning : public Engine::Component {
public:
    /// The hand's rectangle; its anchored position is set relative to its anchor (UI units).
    Engine::Handle<Engine::RectTransform> Hand;
    ControlsType controlsType = ControlsType::SteeringWheel;
    bool isShown = false;
    /// Animation phase, radians.
    float pos = 3.14f;
    /// Swing either side of the arc's middle, degrees.
    static constexpr float maxAngle = 48.0f;
    /// Current arc angle, degrees.
    float angle = 0;
    static constexpr float radius = 290.0f;
    /// Half the slide travel, UI units.
    static constexpr float slideWidth = 250.0f;
    /// Phase advance per frame, radians.
    static constexpr float PHASE_STEP = 0.06f;

    /// Builds a hint for `type` under `parent` (the steering control), centred on it.
    static SteeringWheelLearning& Create(Engine::SceneObject& parent, ControlsType type);

    void Show();
    void Hide();
    void Update() override;
    /// Advances the phase one frame and places the hand.
    void Advance();
};

}  // namespace GamePlay::Input
