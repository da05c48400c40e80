/*
 * Keeps one wheel angle and derives the rest from it: wheel turns, slides, keys and spring-back
 * change wheelAngle and then call ApplyAngle, which turns the pictures and steers the car. Start
 * registers the control with the input manager and hides it; Show resets it and activates the
 * input once the pop-in has ended. ControlStart has to come before ControlUpdate, because it
 * stores the reference that moves are measured against.
 */
#include "game/input/SteeringWheelController.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/TouchInput.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "game/cars/CarController.h"
#include "game/core/Managers.h"
#include "game/core/SteeringSensitivity.h"
#include "game/core/UserGameData.h"
#include "game/hud/HudElements.h"
#include "game/hud/HudSprites.h"
#include "game/input/PlayerInputManager.h"
#include "game/input/SteeringWheelLearning.h"
#include "game/race/WorldManager.h"

namespace GamePlay::Input {

namespace {

/// The hint is shown while the player has won this many races or fewer.
constexpr int LEARNING_LEVELS = 5;

Engine::SceneObject& Picture(Engine::SceneObject& parent, const char* name, const char* sprite,
                             const glm::vec2& size) {
    Engine::RectTransform& rect = UI::Misc::HudElements::Element(parent, name, {0.5f, 0.5f}, {}, size);
    UI::Misc::HudElements::Image(rect.GetSceneObject(), sprite, glm::vec4(1.0f)).preserveAspect = true;
    return rect.GetSceneObject();
}

// Prefers the learning component, since its Show also restarts the swing; an object without one is
// just switched on or off.
void ShowHint(const Engine::Handle<Engine::SceneObject>& hint, bool show) {
    if (!hint) {
        return;
    }
    if (auto* learning = hint->GetComponent<SteeringWheelLearning>()) {
        show ? learning->Show() : learning->Hide();
    } else {
        hint->SetActive(show);
    }
}

}  // namespace

SteeringWheelController& SteeringWheelController::Create(Engine::SceneObject& parent) {
    using UI::Misc::HudSprites;
    Engine::UiSystem& ui = parent.GetScene().Extension<Engine::UiSystem>();
    Engine::RectTransform& rect = UI::Misc::HudElements::Element(parent, "SteeringWheel", {0.5f, 0.0f},
                                                                 {0.0f, 330.0f}, {560.0f, 560.0f});
    // With the pivot in the middle, the centre that ReadScreen stores stays put while Show and
    // Hide scale the control.
    rect.pivot = {0.5f, 0.5f};
    Engine::SceneObject& root = rect.GetSceneObject();
    Engine::SceneObject& wheel = Picture(root, "Wheel", HudSprites::SteeringWheel(ui), {560.0f, 560.0f});
    Engine::SceneObject& slide = Picture(root, "Slide", HudSprites::SlideControl(ui), {640.0f, 160.0f});
    SteeringWheelLearning& learnWheel = SteeringWheelLearning::Create(root, ControlsType::SteeringWheel);
    SteeringWheelLearning& learnSlide = SteeringWheelLearning::Create(root, ControlsType::HorizontalSlide);
    auto& control = root.AddComponent<SteeringWheelController>();
    control.WheelPicture = &wheel;
    control.SlidePicture = &slide;
    control.LearningWheel = &learnWheel.GetSceneObject();
    control.LearningSlide = &learnSlide.GetSceneObject();
    return control;
}

void SteeringWheelController::Awake() {
    rectTransforn = GetComponent<Engine::RectTransform>();
}

void SteeringWheelController::Start() {
    if (PlayerInputManager* input = Core::Managers::Input()) {
        input->SteeringWheel = this;
    }
    ApplyControlsType();
    ReadScreen();
    // Show has to come after Start, or this line would switch the control off again.
    GetSceneObject().SetActive(false);
}

void SteeringWheelController::ApplyControlsType() {
    if (const PlayerInputManager* input = Core::Managers::Input()) {
        controlsType = input->controlsType;
    }
    const bool slide = controlsType == ControlsType::HorizontalSlide;
    Learning = slide ? LearningSlide : LearningWheel;
    if (WheelPicture) {
        WheelPicture->SetActive(!slide);
    }
    if (SlidePicture) {
        SlidePicture->SetActive(slide);
    }
}

void SteeringWheelController::ReadScreen() {
    if (const Engine::RectTransform* rect = rectTransforn.Get()) {
        const Engine::UiRect bounds = rect->ScreenBounds();
        steeringWheelPos = bounds.min + bounds.size * 0.5f;
    }
    const Engine::TouchInput* touches = GetScene().FindExtension<Engine::TouchInput>();
    const float dpi = touches ? touches->Dpi() : FALLBACK_DPI;
    // A screen without a density would make the slide divide by zero.
    screenDPI = dpi > 0 ? dpi : FALLBACK_DPI;
}

void SteeringWheelController::HideHint() {
    ShowHint(Learning, false);
    isLearning = false;
}

void SteeringWheelController::Show() {
    // The old hint must go before ApplyControlsType points Learning at the current mode; after a
    // mode switch the handle would name the other hint.
    HideHint();
    wheelTempAngle = 0;
    wheelNewAngle = 0;
    wheelAngle = 0;
    GetSceneObject().SetActive(true);
    // The mode may have been switched in the settings since the last race.
    ApplyControlsType();
    ReadScreen();
    TurnPicture();
    Engine::TweenSystem& tweens = GetScene().Extension<Engine::TweenSystem>();
    // A shrink left running by Hide would work against the pop-in and switch the object off at its
    // end.
    tweens.Manager().KillAll(&GetSceneObject());
    GetTransform().SetLocalScale(glm::vec3(0.0f));
    tweens.ScaleTo(GetSceneObject(), glm::vec3(1.0f), 0.3f).SetDelay(0.4f).OnComplete([this] {
        if (PlayerInputManager* input = Core::Managers::Input()) {
            input->Activate();
        }
        if (Core::UserGameData::learningLevels <= LEARNING_LEVELS) {
            ShowHint(Learning, true);
            isLearning = true;
        }
    });
}

void SteeringWheelController::Hide() {
    Engine::TweenSystem& tweens = GetScene().Extension<Engine::TweenSystem>();
    tweens.Manager().KillAll(&GetSceneObject());
    tweens.ScaleTo(GetSceneObject(), glm::vec3(0.0f), 0.2f).OnComplete([this] {
        GetSceneObject().SetActive(false);
        if (isLearning) {
            HideHint();
        }
    });
}

float SteeringWheelController::AngleFromUp(const glm::vec2& offset) {
    const float length = glm::length(offset);
    if (length < 1e-6f) {
        return 0.0f;
    }
    // y / length is the cosine of the angle, and the clamp keeps a rounding error from turning
    // acos into NaN. The side is lost: (100, 100) and (-100, 100) both give 45 degrees, so
    // WheelControls has to look at x itself.
    return std::acos(std::clamp(offset.y / length, -1.0f, 1.0f)) * 57.29578f;
}

void SteeringWheelController::ControlStart(const glm::vec2& screenPoint) {
    if (isLearning) {
        HideHint();
    }
    if (controlsType == ControlsType::HorizontalSlide) {
        startScreenPos = screenPoint;
        // A new slide continues from where the wheel is now.
        wheelTempAngle = wheelAngle;
    } else {
        // The press alone turns nothing; the next move counts only its difference from this angle.
        wheelTempAngle = AngleFromUp(screenPoint - steeringWheelPos);
    }
}

void SteeringWheelController::ControlUpdate(const glm::vec2& screenPoint) {
    if (controlsType == ControlsType::HorizontalSlide) {
        SlideControls(screenPoint);
    } else {
        WheelControls(screenPoint);
    }
}

void SteeringWheelController::WheelControls(const glm::vec2& screenPoint) {
    const glm::vec2 offset = screenPoint - steeringWheelPos;
    const float a = AngleFromUp(offset);
    wheelNewAngle = a;
    // Near the centre the finger's angle jumps about; the wheel holds still there.
    if (glm::length(offset) > DEAD_RADIUS) {
        const float delta = a - wheelTempAngle;
        // The angle from screen-up grows on both sides, so equal changes mean opposite turns. From
        // 30 to 40 degrees, a finger left of the centre adds 10 to the wheel, one on the right
        // takes 10 away.
        wheelAngle += screenPoint.x < steeringWheelPos.x ? delta : -delta;
    }
    // Travel past the lock is dropped: at 70 a turn of 10 gives 72, and turning back by 5 gives 67
    // at once.
    wheelAngle = std::clamp(wheelAngle, -MAX_ANGLE, MAX_ANGLE);
    // Stored inside the dead radius too, so the first move outside it counts one step and not the
    // whole way since the finger went in.
    wheelTempAngle = a;
    ApplyAngle(false);
}

void SteeringWheelController::SlideControls(const glm::vec2& screenPoint) {
    const float inches = (startScreenPos.x - screenPoint.x) / screenDPI;
    const float travel =
        slideSens * Core::SteeringSensitivity::Factor(Core::UserGameData::steeringSensitivity);
    // Measured from the touch-down point, not the previous event. At 160 dpi and a factor of 1,
    // sliding 80 pixels left from a centred wheel gives 0.5 * 1.42 * 72 = 51.12 degrees. A slide
    // beyond the lock has to be taken back before the wheel moves again.
    wheelAngle = std::clamp(wheelTempAngle + inches * travel * MAX_ANGLE, -MAX_ANGLE, MAX_ANGLE);
    ApplyAngle(false);
}

void SteeringWheelController::ControlAngle(float angle) {
    wheelAngle = std::clamp(angle, -MAX_ANGLE, MAX_ANGLE);
    ApplyAngle(false);
}

void SteeringWheelController::ControlRelease() {
    // A wheel at rest sends the car nothing, so it does not overwrite steering from elsewhere,
    // such as AutopilotDriver's.
    if (std::abs(wheelAngle) < 1e-5f) {
        return;
    }
    const float step = Engine::Time::deltaTime() * RELEASE_SPEED;
    // The last step lands on zero instead of swinging past it: with a step of 2, an angle of 5
    // goes to 3, 1, then 0.
    wheelAngle = step > std::abs(wheelAngle) ? 0.0f : wheelAngle - std::copysign(step, wheelAngle);
    ApplyAngle(true);
}

void SteeringWheelController::TurnPicture() {
    for (const auto& picture : {WheelPicture, SlidePicture}) {
        if (picture) {
            picture->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, wheelAngle});
        }
    }
}

void SteeringWheelController::ApplyAngle(bool isRelease) {
    TurnPicture();
    const WorldManager* world = Core::Managers::World();
    if (Cars::CarController* car = world ? world->PlayerCar.Get() : nullptr) {
        car->OnSteeringWheel(wheelAngle / MAX_ANGLE, isRelease);
    }
}

}  // namespace GamePlay::Input
