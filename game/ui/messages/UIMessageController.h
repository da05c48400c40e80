#pragma once

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace Engine {
class RectTransform;
class SceneObject;
class UiText;
}  // namespace Engine

namespace UI::Messages {

/// One pooled screen message: grows in, stays `duration` seconds, fades out and hides.
class UIMessageController : public Engine::Component {
public:
    enum class Placement { TOP = 0, CENTER = 1, BOTTOM = 2 };

    Engine::Handle<Engine::UiText> MessageLabel;
    Engine::Handle<Engine::RectTransform> rectTransform;
    /// Seconds the message stays fully shown.
    float duration = 0;

    /// The template of one message (a label with this component); it hides itself at creation.
    static void Build(Engine::SceneObject& root);

    void Awake() override;
    /// Grows to `targetScale` over 0.28 s of game time after `delay` s, then FadeAnHide.
    void Show(const std::string& message, const glm::vec4& col, Placement placement, float _duration,
              float targetScale, float delay);
    /// Slams in from 5× its size with an elastic ease and fades in, both on real time.
    void ShowEpic(const std::string& message, const glm::vec4& col, Placement placement, float _duration,
                  float targetScale);
    /// Anchors the rectangle for `placement` and returns its anchored position.
    glm::vec2 GetPos(Placement placement);
    /// After `duration` s fades the label out over 0.4 s (game time), then Hide.
    void FadeAnHide();
    void Hide();
};

}  // namespace UI::Messages
