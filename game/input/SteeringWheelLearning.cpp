/*
 * Builds the hint hand and moves it along a sine path while it is shown. Create leaves the object
 * inactive; Show restarts the phase and switches it on, and Update then runs one Advance a frame,
 * which places the hand to suit the control type.
 */
#include "game/input/SteeringWheelLearning.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/hud/HudElements.h"
#include "game/hud/HudSprites.h"

namespace GamePlay::Input {

namespace {

constexpr float TWO_PI = 6.2831855f;
constexpr float HALF_PI = 1.5707964f;
constexpr float DEG_TO_RAD = 0.017453292f;

}  // namespace

SteeringWheelLearning& SteeringWheelLearning::Create(Engine::SceneObject& parent, ControlsType type) {
    using UI::Misc::HudElements;
    Engine::UiSystem& ui = parent.GetScene().Extension<Engine::UiSystem>();
    const char* name = type == ControlsType::SteeringWheel ? "LearningWheel" : "LearningSlide";
    // Having no size, this object is a single point at the control's centre, and the hand's
    // position is an offset from it.
    Engine::RectTransform& rect = HudElements::Element(parent, name, {0.5f, 0.5f}, {}, {0.0f, 0.0f});
    Engine::SceneObject& object = rect.GetSceneObject();
    Engine::RectTransform& hand = HudElements::Element(object, "Hand", {0.5f, 0.5f}, {}, {150.0f, 150.0f});
    // The fingertip, not the palm, follows the path.
    hand.pivot = {0.44f, 0.95f};
    HudElements::Image(hand.GetSceneObject(), UI::Misc::HudSprites::Hand(ui), glm::vec4(1.0f));
    auto& learning = object.AddComponent<SteeringWheelLearning>();
    learning.Hand = &hand;
    learning.controlsType = type;
    object.SetActive(false);
    return learning;
}

void SteeringWheelLearning::Show() {
    isShown = true;
    // The sine peaks here, so the hand sets out from one end of its swing, the right end for the
    // slide.
    pos = HALF_PI;
    GetSceneObject().SetActive(true);
}

void SteeringWheelLearning::Hide() {
    isShown = false;
    GetSceneObject().SetActive(false);
}

void SteeringWheelLearning::Update() {
    if (isShown) {
        Advance();
    }
}

void SteeringWheelLearning::Advance() {
    pos += PHASE_STEP;
    if (pos > TWO_PI) {
        pos = 0.0f;
    }
    Engine::RectTransform* hand = Hand.Get();
    if (controlsType == ControlsType::HorizontalSlide) {
        if (hand) {
            hand->anchoredPosition = {slideWidth * std::sin(pos), 0.0f};
        }
        return;
    }
    // Measured counter-clockwise from the right, the angle runs from -38 to 58 degrees. In the
    // middle, at 10, the hand is at about (286, 50).
    angle = std::sin(pos) * maxAngle + 10.0f;
    if (hand) {
        hand->anchoredPosition = {radius * std::cos(angle * DEG_TO_RAD),
                                  radius * std::sin(angle * DEG_TO_RAD)};
    }
}

}  // namespace GamePlay::Input
