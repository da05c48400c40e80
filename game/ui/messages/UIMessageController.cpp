#include "game/ui/messages/UIMessageController.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiText.h"
#include "game/hud/HudElements.h"
#include "game/ui/UiPalette.h"

namespace UI::Messages {

namespace {

/// Share of the font size; wider than other text's rim, since a message may sit on a white label.
constexpr float MESSAGE_OUTLINE_WIDTH = 0.08f;

}  // namespace

void UIMessageController::Build(Engine::SceneObject& root) {
    auto& rect = root.AddComponent<Engine::RectTransform>();
    rect.sizeDelta = {1000.0f, 200.0f};
    Engine::UiText& label = Misc::HudElements::Label(root, "", 104.0f, glm::vec4(1.0f));
    // Messages are white, green or yellow over the sky and over the white labels of gates passing
    // behind them: a full, wide rim keeps every stroke apart from whatever lies under it.
    label.outlineColor = glm::vec4(glm::vec3(UiPalette::OUTLINE), 1.0f);
    label.outlineWidth = MESSAGE_OUTLINE_WIDTH;
    root.AddComponent<UIMessageController>();
}

void UIMessageController::Awake() {
    MessageLabel = GetComponent<Engine::UiText>();
    rectTransform = GetComponent<Engine::RectTransform>();
    GetSceneObject().SetActive(false);
}

glm::vec2 UIMessageController::GetPos(Placement placement) {
    Engine::RectTransform* rect = rectTransform.Get();
    switch (placement) {
        case Placement::TOP:
            if (rect) {
                rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
            }
            return {0.0f, -524.0f};
        case Placement::CENTER:
            if (rect) {
                rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            }
            return {0.0f, 300.0f};
        case Placement::BOTTOM:
            // Nothing shows messages at the bottom; anchor it there so it cannot land off screen.
            if (rect) {
                rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            }
            return {0.0f, -650.0f};
    }
    return {0.0f, 0.0f};
}

void UIMessageController::Show(const std::string& message, const glm::vec4& col, Placement placement,
                               float _duration, float targetScale, float delay) {
    Engine::TweenSystem& tweens = GetScene().Extension<Engine::TweenSystem>();
    // A slot taken over while its last message was still fading must not hide the new one.
    tweens.Manager().KillAll(&GetSceneObject());
    tweens.Manager().KillAll(MessageLabel.Get());
    duration = _duration;
    if (MessageLabel) {
        MessageLabel->text = message;
        MessageLabel->color = col;
    }
    GetSceneObject().SetActive(true);
    const glm::vec2 pos = GetPos(placement);
    if (rectTransform) {
        rectTransform->anchoredPosition = pos;
    }
    GetTransform().SetLocalScale(glm::vec3(0.0f));
    tweens.ScaleTo(GetSceneObject(), glm::vec3(targetScale), GROW_TIME).SetDelay(delay).OnComplete([this] {
        FadeAnHide();
    });
}

void UIMessageController::ShowEpic(const std::string& message, const glm::vec4& col, Placement placement,
                                   float _duration, float targetScale) {
    Engine::TweenSystem& tweens = GetScene().Extension<Engine::TweenSystem>();
    tweens.Manager().KillAll(&GetSceneObject());
    tweens.Manager().KillAll(MessageLabel.Get());
    duration = _duration;
    if (MessageLabel) {
        MessageLabel->color = glm::vec4(glm::vec3(col), 0.0f);
        MessageLabel->text = message;
    }
    GetSceneObject().SetActive(true);
    const glm::vec2 pos = GetPos(placement);
    if (rectTransform) {
        rectTransform->anchoredPosition = pos;
    }
    GetTransform().SetLocalScale(glm::vec3(5.0f));
    // Real time: the slam plays at full speed during the finish slow motion.
    tweens.ScaleTo(GetSceneObject(), glm::vec3(targetScale), 0.3f)
        .SetEase(Engine::Ease::Elastic(Engine::EaseType::OutElastic, 1.5f, 0.6f))
        .SetUnscaled()
        .OnComplete([this] { FadeAnHide(); });
    if (Engine::UiText* label = MessageLabel.Get()) {
        tweens.Manager()
            .To([label] { return label->Alpha(); }, [label](float a) { label->SetAlpha(a); }, 1.0f, 0.3f)
            .SetUnscaled()
            .SetTarget(label)
            .SetLifetime(label->Lifetime());
    }
}

void UIMessageController::FadeAnHide() {
    Engine::UiText* label = MessageLabel.Get();
    if (!label) {
        Hide();
        return;
    }
    GetScene()
        .Extension<Engine::TweenSystem>()
        .Manager()
        .To([label] { return label->Alpha(); }, [label](float a) { label->SetAlpha(a); }, 0.0f, FADE_TIME)
        .SetDelay(duration)
        .SetTarget(label)
        .SetLifetime(label->Lifetime())
        .OnComplete([this] { Hide(); });
}

void UIMessageController::Hide() {
    GetSceneObject().SetActive(false);
}

}  // namespace UI::Messages
