#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "game/ui/messages/UIMessageController.h"

namespace UI::Messages {

class WorldMessageController;

/// Floating messages (Managers::Messages()): two fixed pools made once at the first Init, 15 world
/// messages and 3 screen messages, each reused in strict rotation (the oldest slot is taken even if
/// it is still showing).
///
/// The screen builder may set `UIMessagesTransform` to a full-screen RectTransform on its canvas
/// before the first Init; without one the manager makes its own top canvas. Likewise
/// `WorldMessagesTransform` defaults to a root object of its own.
class MessageManager : public Engine::Component {
public:
    Engine::TemplateRef WorldMessagePrefab;
    Engine::TemplateRef UIMessagePrefab;
    Engine::Handle<Engine::SceneObject> WorldMessagesTransform;
    Engine::Handle<Engine::SceneObject> UIMessagesTransform;
    std::vector<Engine::Handle<WorldMessageController>> WorldMessages;
    int wm_id = 0;
    int wm_Count = 15;
    std::vector<Engine::Handle<UIMessageController>> UIMessages;
    int uim_id = 0;
    int uim_Count = 3;
    bool isinit = false;
    bool isWorldMessagesActive = false;

    void Awake() override;
    void Update() override;

    /// At each new race: builds the pools the first time, otherwise hides every message.
    void Init();
    /// "+N" over a coin: shown for 0.9 s of game time.
    void ShowWorldMessge(const std::string& message, const glm::vec3& pos);
    void ShowUIMessage(const std::string& message, const glm::vec4& col,
                       UIMessageController::Placement placement, float duration, float targetScale,
                       float delay);
    /// The epic message of the finish-boost gauge, at the top in the colour manager's YELLOW_ORANGE.
    void ShowFinishBoostMessage(const std::string& message, float duration, float targetScale);

private:
    void CreatePools();
    Engine::SceneObject& WorldParent();
    Engine::SceneObject& UiParent();
};

}  // namespace UI::Messages
