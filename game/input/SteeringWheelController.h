#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"
#include "game/input/ControlsType.h"

namespace Engine {
class RectTransform;
class SceneObject;
}  // namespace Engine

namespace GamePlay::Input {

/// The on-screen steering control of the in-game screen. It keeps a wheel angle in degrees
/// (-MAX_ANGLE..MAX_ANGLE, positive is counter-clockwise and steers left), turns its picture by it
/// and hands angle / MAX_ANGLE to the player car (CarController::OnSteeringWheel, -1..1).
/// Screen points are pixels with the origin at the bottom left.
class SteeringWheelController : public Engine::Component {
public:
    static constexpr float MAX_ANGLE = 72.0f;
    /// Wheel travel per inch of slide, as a fraction of MAX_ANGLE.
    static constexpr float slideSens = 1.42f;
    /// The finger must be this far from the wheel centre (pixels) to turn it.
    static constexpr float DEAD_RADIUS = 20.0f;
    /// Spring-back speed with no finger down, degrees per second of game time.
    static constexpr float RELEASE_SPEED = 100.0f;
    /// Used when the screen reports no density.
    static constexpr float FALLBACK_DPI = 160.0f;

    /// Hint objects (each carries a SteeringWheelLearning); `Learning` is the one of the current mode.
    Engine::Handle<Engine::SceneObject> LearningWheel;
    Engine::Handle<Engine::SceneObject> LearningSlide;
    Engine::Handle<Engine::SceneObject> Learning;
    /// The control's own rectangle; its centre is the wheel centre.
    Engine::Handle<Engine::RectTransform> rectTransforn;
    /// The pictures turned by the wheel angle, one per mode; the other one is hidden.
    Engine::Handle<Engine::SceneObject> WheelPicture;
    Engine::Handle<Engine::SceneObject> SlidePicture;

    ControlsType controlsType = ControlsType::SteeringWheel;
    /// Screen position (pixels) of the control's centre.
    glm::vec2 steeringWheelPos{0.0f};
    /// Wheel mode: the finger's angle at the previous event. Slide mode: the wheel angle at touch down.
    float wheelTempAngle = 0;
    /// The finger's angle at the last wheel event, degrees 0..180 from screen-up.
    float wheelNewAngle = 0;
    float wheelAngle = 0;
    /// Where the finger went down (slide mode), pixels.
    glm::vec2 startScreenPos{0.0f};
    float screenDPI = FALLBACK_DPI;
    bool isLearning = false;

    /// Builds the control under `parent` (a RectTransform on a canvas): anchored at the bottom centre,
    /// a procedurally drawn wheel and slide picture, and both hand hints. The caller may move or
    /// resize its RectTransform before the first frame; the centre is read then and at every Show.
    static SteeringWheelController& Create(Engine::SceneObject& parent);

    void Awake() override;
    /// Copies the controls type from Managers::Input() and registers there; hides itself.
    void Start() override;

    /// Pops the control in (0.3 s after 0.4 s); when done, activates the input and, for the first
    /// races, the hint.
    void Show();
    void Hide();

    void ControlStart(const glm::vec2& screenPoint);
    void ControlUpdate(const glm::vec2& screenPoint);
    /// Turns the wheel to `angle` degrees (clamped) and hands it to the car as a slide would (keys).
    void ControlAngle(float angle);
    /// Every frame without a finger down: springs the wheel back toward the centre.
    void ControlRelease();

    /// The unsigned angle (0..180 degrees) between screen-up and `offset`.
    static float AngleFromUp(const glm::vec2& offset);

private:
    void WheelControls(const glm::vec2& screenPoint);
    void SlideControls(const glm::vec2& screenPoint);
    void TurnPicture();
    void ApplyAngle(bool isRelease);
    void ReadScreen();
    void ApplyControlsType();
    void HideHint();

    Engine::TweenHandle scaleTween_;
};

}  // namespace GamePlay::Input
