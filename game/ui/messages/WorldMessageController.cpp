/*
 * Runs one world message: Show places the text and pops it in, and UpdateMessage, polled by the
 * owner, starts the shrink once the time is up. Scaling acts on the root object, while the text
 * sits on a child with its own rotation.
 */
#include "game/ui/messages/WorldMessageController.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/scene/TextLabel.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/ABTesting.h"

namespace UI::Messages {

void WorldMessageController::Build(Engine::SceneObject& root) {
    Engine::SceneObject& child = root.GetScene().CreateObject("Label", &root);
    auto& text = child.AddComponent<Engine::TextLabel>();
    text.color = {1.0f, 0.86f, 0.22f, 1.0f};
    text.size = 1.5f;
    root.AddComponent<WorldMessageController>().label = &text;
}

void WorldMessageController::Init() {
    isActive = false;
    if (!Core::ABTesting::CAMERA_VIEW_3RD) {
        // Tilted toward the overhead camera.
        GetTransform().SetLocalEulerAngles({-35.0f, 180.0f, 0.0f});
        if (label) {
            label->GetTransform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
        }
    }
    GetSceneObject().SetActive(false);
}

void WorldMessageController::Show(const std::string& message, const glm::vec3& pos, float, float _duration) {
    Engine::TweenSystem& tweens = GetScene().Extension<Engine::TweenSystem>();
    // A reused slot may still be shrinking; that tween's completion would switch off the new
    // message.
    tweens.Manager().KillAll(&GetSceneObject());
    duration = _duration;
    startTime = Engine::Time::time();
    if (label) {
        label->text = message;
        // The third-person camera looks from behind and low: the text turns to face it.
        label->billboard = Core::ABTesting::CAMERA_VIEW_3RD;
    }
    GetTransform().SetPosition(pos);
    GetTransform().SetLocalScale(glm::vec3(0.0f));
    GetSceneObject().SetActive(true);
    tweens.ScaleTo(GetSceneObject(), glm::vec3(1.0f), 0.15f);
    isActive = true;
}

bool WorldMessageController::UpdateMessage() {
    // The stay counts from Show, so it includes the 0.15 s pop-in: with a duration of 0.9 the
    // shrink starts at 0.9 s and the object goes off at about 1.2 s.
    if (isActive && Engine::Time::time() - startTime >= duration) {
        // Cleared first so that later polls do not start the shrink again. False therefore means
        // the timing is over, though the text stays visible while it shrinks.
        isActive = false;
        Engine::SceneObject* object = &GetSceneObject();
        GetScene()
            .Extension<Engine::TweenSystem>()
            .ScaleTo(*object, glm::vec3(0.0f), 0.3f)
            .OnComplete([object] { object->SetActive(false); });
    }
    return isActive;
}

}  // namespace UI::Messages
