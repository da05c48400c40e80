/*
 * Serves floating messages from two pools of ready-made objects, one in the world and one on a
 * canvas. Init must run before messages can appear, since the show calls do nothing while the
 * pools are empty. Each show call fills the slot at the pool's index and moves the index on.
 * Update polls the world messages for expiry, while screen messages run on their own tweens.
 */
#include "game/ui/messages/MessageManager.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Managers.h"
#include "game/track/ColorManager.h"
#include "game/ui/messages/WorldMessageController.h"

namespace UI::Messages {

namespace {

/// Above the screens, so messages are never hidden behind a panel.
constexpr int MESSAGE_CANVAS_ORDER = 50;
/// The finish-boost colour when no colour manager is present.
constexpr glm::vec4 FALLBACK_YELLOW_ORANGE{1.0f, 0.6f, 0.1f, 1.0f};

}  // namespace

// Sets the pool sizes again, so counts assigned before Awake are lost, whereas templates assigned
// before it are kept.
void MessageManager::Awake() {
    wm_Count = 15;
    uim_Count = 3;
    if (!WorldMessagePrefab) {
        WorldMessagePrefab = Engine::MakeTemplate("WorldMessage", WorldMessageController::Build);
    }
    if (!UIMessagePrefab) {
        UIMessagePrefab = Engine::MakeTemplate("UIMessage", UIMessageController::Build);
    }
}

// Made on first use and then kept in the handle, so a parent assigned earlier wins and repeated
// calls return the same object.
Engine::SceneObject& MessageManager::WorldParent() {
    if (!WorldMessagesTransform) {
        Engine::SceneObject& parent = GetScene().CreateObject("WorldMessages");
        parent.SetPersistent();
        WorldMessagesTransform = &parent;
    }
    return *WorldMessagesTransform;
}

Engine::SceneObject& MessageManager::UiParent() {
    if (!UIMessagesTransform) {
        Engine::SceneObject& parent = GetScene().CreateObject("UIMessages");
        parent.SetPersistent();
        parent.AddComponent<Engine::Canvas>().sortOrder = MESSAGE_CANVAS_ORDER;
        parent.AddComponent<Engine::RectTransform>().Stretch();
        UIMessagesTransform = &parent;
    }
    return *UIMessagesTransform;
}

void MessageManager::CreatePools() {
    Engine::SceneObject& world = WorldParent();
    WorldMessages.clear();
    for (int i = 0; i < wm_Count; ++i) {
        auto* message =
            GetScene().Instantiate(WorldMessagePrefab, &world).GetComponent<WorldMessageController>();
        WorldMessages.emplace_back(message);
        // A world message gets its tilt and its hidden state from Init; a screen message hides
        // itself in its own Awake, so the loop below needs no such call.
        if (message) {
            message->Init();
        }
    }
    Engine::SceneObject& ui = UiParent();
    UIMessages.clear();
    for (int i = 0; i < uim_Count; ++i) {
        UIMessages.emplace_back(
            GetScene().Instantiate(UIMessagePrefab, &ui).GetComponent<UIMessageController>());
    }
    isinit = true;
}

void MessageManager::Init() {
    if (!isinit) {
        CreatePools();
    } else {
        for (auto& message : WorldMessages) {
            if (message) {
                message->Init();
            }
        }
        for (auto& message : UIMessages) {
            if (message) {
                message->Hide();
            }
        }
    }
    // The screen pool keeps rotating across races; only the world pool starts over.
    wm_id = 0;
    isWorldMessagesActive = false;
}

void MessageManager::ShowWorldMessge(const std::string& message, const glm::vec3& pos) {
    if (WorldMessages.empty()) {
        return;
    }
    // An empty slot shows nothing, but the index still moves on, so one lost message cannot block
    // the rotation.
    if (WorldMessageController* slot = WorldMessages[static_cast<size_t>(wm_id)].Get()) {
        // The 7.0 is the moving distance, which the controller ignores; 0.9 is the stay in
        // seconds.
        slot->Show(message, pos, 7.0f, 0.9f);
    }
    isWorldMessagesActive = true;
    // With 15 slots the index runs 0 to 14 and then wraps: (14 + 1) % 15 = 0.
    wm_id = (wm_id + 1) % static_cast<int>(WorldMessages.size());
}

void MessageManager::ShowUIMessage(const std::string& message, const glm::vec4& col,
                                   UIMessageController::Placement placement, float duration,
                                   float targetScale, float delay) {
    if (UIMessages.empty()) {
        return;
    }
    if (UIMessageController* slot = UIMessages[static_cast<size_t>(uim_id)].Get()) {
        slot->Show(message, col, placement, duration, targetScale, delay);
    }
    uim_id = (uim_id + 1) % static_cast<int>(UIMessages.size());
}

// Draws from the same three slots and the same index as ShowUIMessage, so an epic message can take
// over an ordinary one and the other way round.
void MessageManager::ShowFinishBoostMessage(const std::string& message, float duration, float targetScale) {
    if (UIMessages.empty()) {
        return;
    }
    const GamePlay::Track::ColorManager* colors = Core::Managers::Colors();
    const glm::vec4 color = colors ? colors->YELLOW_ORANGE : FALLBACK_YELLOW_ORANGE;
    if (UIMessageController* slot = UIMessages[static_cast<size_t>(uim_id)].Get()) {
        slot->ShowEpic(message, color, UIMessageController::Placement::TOP, duration, targetScale);
    }
    uim_id = (uim_id + 1) % static_cast<int>(UIMessages.size());
}

void MessageManager::Update() {
    if (!isWorldMessagesActive) {
        return;
    }
    // Cleared and then set again by any message still timing, so the scan stops once the last one
    // expires. The shrinking that follows is left to the tween system.
    isWorldMessagesActive = false;
    for (auto& message : WorldMessages) {
        if (message && message->UpdateMessage()) {
            isWorldMessagesActive = true;
        }
    }
}

}  // namespace UI::Messages
