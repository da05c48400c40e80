#include "game/ui/misc/FinishBoostScaleController.h"

#include "game/core/Managers.h"
#include "game/input/PlayerInputManager.h"
#include "game/ui/messages/MessageManager.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

namespace UI::Misc {
namespace {

using Engine::SceneObject;

// The three boost texts are empty in this game; the message still runs its animation.
constexpr const char* TOP_MESSAGE = "";
constexpr const char* MIDDLE_MESSAGE = "";
constexpr const char* BASE_MESSAGE = "";

Engine::UiImage& Element(SceneObject& parent, const char* name, glm::vec2 position, glm::vec2 size,
                         glm::vec4 color, const char* sprite) {
    SceneObject& object = parent.GetScene().CreateObject(name, &parent);
    auto& rect = object.AddComponent<Engine::RectTransform>();
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    auto& image = object.AddComponent<Engine::UiImage>();
    image.color = color;
    image.sprite = sprite;
    image.raycastTarget = false;
    return image;
}

}  // namespace

Engine::Handle<FinishBoostScaleController> FinishBoostScaleController::current_;

FinishBoostScaleController& FinishBoostScaleController::Create(SceneObject& parent) {
    SceneObject& root = parent.GetScene().CreateObject("FinishBoostScale", &parent);
    auto& rect = root.AddComponent<Engine::RectTransform>();
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.anchoredPosition = {0, 150};
    rect.sizeDelta = {140, 720};
    auto& frame = Element(root, "Frame", glm::vec2(0), {140, 720}, {0.1f, 0.1f, 0.15f, 0.8f}, "white");
    Engine::UiImage& fill =
        Element(frame.GetSceneObject(), "Fill", glm::vec2(0), {110, 690}, {1.0f, 0.75f, 0.1f, 1}, "white");
    fill.type = Engine::UiImage::Type::Filled;
    fill.fillMethod = Engine::UiFillMethod::Vertical;
    fill.fillAmount = 0;
    Engine::UiImage& hand = Element(root, "HelpHand", {170, -260}, {160, 160}, {1, 1, 1, 0.9f}, "disc");
    auto& gauge = root.AddComponent<FinishBoostScaleController>();
    gauge.Fill = &fill;
    gauge.HelpHand = &hand.GetSceneObject();
    return gauge;
}

FinishBoostScaleController* FinishBoostScaleController::Current() {
    return current_.Get();
}

void FinishBoostScaleController::Awake() {
    current_ = this;
    GetSceneObject().SetActive(false);
}

void FinishBoostScaleController::Update() {
    if (!isActive) {
        return;
    }
    boostScale = std::clamp(boostScale - resistance, 0.0f, 1.0f);
    SetFill(boostScale);
}

void FinishBoostScaleController::Show() {
    GetSceneObject().SetActive(true);
    if (SceneObject* hand = HelpHand.Get()) {
        hand->SetActive(true);
    }
    isActive = true;
    boostScale = 0;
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
