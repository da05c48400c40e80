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
    /// Seconds of game time a message takes to grow in, and to fade out after its stay.
    static constexpr float GROW_TIME = 0.28f;
    static constexpr float FADE_TIME = 0.4f;

    Engine::Handle<Engine::UiText> MessageLabel;
    Engine::Handle<Engine::RectTransform> rectTransform;
    /// Seconds the message stays fully shown.
    float duration = 0;

    /// The template of one message (a label with this component); it hides itself at creation.
    static void Build(Engine::SceneObject& root);

    void Awake() override;
    /// Grows to `targetScale` over GROW_TIME s of game time after `delay` s, then FadeAnHide.
    void Show(const std::string& message, const glm::vec4& col, Placement placement, float _duration,
              float targetScale, float delay);
    /// Slams in from 5× its size with an elastic ease and fades in, both on real time.
    void ShowEpic(const std::string& message, const glm::vec4& col, Placement placement, float _duration,
                  float targetScale);
    /// Anchors the rectangle for `placement` and returns its anchored position.
    glm::vec2 GetPos(Placement placement);
    /// After `duration` s fades the label out over FADE_TIME s (game time), then Hide.
    void FadeAnHide();
    void Hide();
};

}  // namespace UI::Messages
