#include "game/ui/misc/FinishBoostScaleController.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Managers.h"
#include "game/hud/HudElements.h"
#include "game/hud/HudSprites.h"
#include "game/input/PlayerInputManager.h"
#include "game/ui/messages/MessageManager.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace UI::Misc {
namespace {

using Engine::SceneObject;

// The three boost texts are empty in this game; the message still runs its animation.
constexpr const char* TOP_MESSAGE = "";
constexpr const char* MIDDLE_MESSAGE = "";
constexpr const char* BASE_MESSAGE = "";
constexpr float TWO_PI = 6.2831855f;
constexpr float HALF_PI = 1.5707964f;

// The gauge stands at the right edge, clear of the car in the middle of the screen; the hand taps
// beside its foot.
constexpr glm::vec2 GAUGE_SIZE{120.0f, 640.0f};
constexpr float GAUGE_INSET = 12.0f;
constexpr float GAUGE_EDGE_GAP = 40.0f;
constexpr glm::vec2 HAND_POSITION{-40.0f, 60.0f};
constexpr glm::vec2 HAND_SIZE{220.0f, 220.0f};
constexpr glm::vec4 FRAME_COLOR{0.1f, 0.11f, 0.14f, 0.8f};
constexpr glm::vec4 FILL_COLOR{1.0f, 0.75f, 0.1f, 1.0f};
// One tap of the hint every 30 frames, pressing 15 % smaller at the bottom of the tap.
constexpr float HAND_TAP_FRAMES = 30.0f;
constexpr float HAND_PRESS_DEPTH = 0.15f;

std::string Pill(Engine::UiSystem& ui, glm::vec2 size) {
    return HudSprites::Pill(ui, static_cast<int>(size.x), static_cast<int>(size.y));
}

}  // namespace

FinishBoostScaleController& FinishBoostScaleController::Create(SceneObject& parent) {
    Engine::UiSystem& ui = parent.GetScene().Extension<Engine::UiSystem>();
    Engine::RectTransform& root =
        HudElements::Element(parent, "FinishBoostScale", {1.0f, 0.5f}, {-GAUGE_EDGE_GAP, 0.0f}, GAUGE_SIZE);
    SceneObject& object = root.GetSceneObject();
    // The bar is drawn lying down and stood up a quarter turn, so its ends stay round and the fill,
    // growing from its left end, rises from the bottom.
    const glm::vec2 lying(GAUGE_SIZE.y, GAUGE_SIZE.x);
    Engine::RectTransform& bar = HudElements::Element(object, "Bar", {0.5f, 0.5f}, {}, lying);
    bar.GetTransform().SetLocalRotation(glm::angleAxis(HALF_PI, glm::vec3(0.0f, 0.0f, 1.0f)));
    HudElements::Image(bar.GetSceneObject(), Pill(ui, lying), FRAME_COLOR);
    const glm::vec2 fillSize = lying - 2.0f * GAUGE_INSET;
    Engine::RectTransform& fillRect =
        HudElements::Element(bar.GetSceneObject(), "Fill", {0.5f, 0.5f}, {}, fillSize);
    Engine::UiImage& fill = HudElements::Image(fillRect.GetSceneObject(), Pill(ui, fillSize), FILL_COLOR);
    fill.type = Engine::UiImage::Type::Filled;
    fill.fillMethod = Engine::UiFillMethod::Horizontal;
    fill.fillAmount = 0;
    Engine::RectTransform& hand =
        HudElements::Element(object, "HelpHand", {0.0f, 0.0f}, HAND_POSITION, HAND_SIZE);
    // Pressing shrinks the hand towards its fingertip, as a finger pressing the glass.
    hand.pivot = {0.44f, 0.95f};
    HudElements::Image(hand.GetSceneObject(), HudSprites::Hand(ui), glm::vec4(1.0f));
    auto& gauge = object.AddComponent<FinishBoostScaleController>();
    gauge.Fill = &fill;
    gauge.HelpHand = &hand.GetSceneObject();
    return gauge;
}

void FinishBoostScaleController::Awake() {
    GetSceneObject().SetActive(false);
}

void FinishBoostScaleController::Update() {
    if (!isActive) {
        return;
    }
    boostScale = std::clamp(boostScale - resistance, 0.0f, 1.0f);
    SetFill(boostScale);
    AnimateHand();
}

void FinishBoostScaleController::AnimateHand() {
    handFrame = std::fmod(handFrame + 1.0f, HAND_TAP_FRAMES);
    SceneObject* hand = HelpHand.Get();
    if (!hand) {
        return;
    }
    const float press = 0.5f - 0.5f * std::cos(handFrame / HAND_TAP_FRAMES * TWO_PI);
    hand->GetTransform().SetLocalScale(
        glm::vec3(1.0f - HAND_PRESS_DEPTH * press, 1.0f - HAND_PRESS_DEPTH * press, 1.0f));
}

void FinishBoostScaleController::Show() {
    GetSceneObject().SetActive(true);
    if (SceneObject* hand = HelpHand.Get()) {
        hand->SetActive(true);
    }
    isActive = true;
    boostScale = 0;
    handFrame = 0;
    SetFill(0);
}

void FinishBoostScaleController::Hide() {
    isActive = false;
    GetSceneObject().SetActive(false);
}

void FinishBoostScaleController::AddScale() {
    if (!isActive) {
        return;
    }
    boostScale = std::clamp(boostScale + deltaScale, 0.0f, 1.0f);
    if (boostScale > HAND_HIDE_LEVEL) {
        if (SceneObject* hand = HelpHand.Get()) {
            hand->SetActive(false);
        }
    }
}

// The lane decides the boost message (GetFinishMessage), which needs the message manager to be shown.
void FinishBoostScaleController::StopGainScale(int scaleLine) {
    isActive = false;
    if (auto* input = Core::Managers::Input()) {
        input->isFinishControlls = false;
        input->isPress = false;
        input->isActive = false;
    }
    if (SceneObject* hand = HelpHand.Get()) {
        hand->SetActive(false);
    }
    if (boostScale > MESSAGE_LEVEL) {
        if (auto* messages = Core::Managers::Messages()) {
            messages->ShowFinishBoostMessage(GetFinishMessage(boostScale, scaleLine), 2.0f, 1.4f);
        }
    }
}

float FinishBoostScaleController::GetScale() {
    Hide();
    return boostScale;
}

std::string FinishBoostScaleController::GetFinishMessage(float scale, int scaleLine) {
    if (scaleLine > 2 && scale > 0.95f) {
        return TOP_MESSAGE;
    }
    if (scale > 0.7f) {
        return MIDDLE_MESSAGE;
    }
    return BASE_MESSAGE;
}

void FinishBoostScaleController::SetFill(float amount) {
    if (Engine::UiImage* fill = Fill.Get()) {
        fill->fillAmount = amount;
    }
}

}  // namespace UI::Misc
