/*
 * Builds a small panel of UI objects in code, then drives its fill, text, colours and scale.
 * Create wires the two handles into the component and Awake switches the object off, so nothing is
 * seen until Show, which also clears whatever an earlier fever left behind. From then on
 * UpdateProgress moves the fill, while StartFever and StopFever swap text and colour. Tweens are
 * cancelled by target, the panel, the fill or the label, so one can be stopped without touching
 * the others.
 */
#include "game/ui/misc/ScoreScaleController.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSpriteLibrary.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "game/hud/HudElements.h"
#include "game/hud/HudSprites.h"

namespace UI::Misc {

ScoreScaleController& ScoreScaleController::Create(Engine::SceneObject& parent) {
    Engine::Scene& scene = parent.GetScene();
    Engine::UiSystem& ui = scene.Extension<Engine::UiSystem>();
    // These sizes repeat the panel's sizeDelta and the track's size below; change them together,
    // or the sprite no longer matches its rect.
    const std::string pill = HudSprites::Pill(ui, 460, 72);
    const std::string track = HudSprites::Pill(ui, 320, 28);
    Engine::SceneObject& root = scene.Instantiate(
        Engine::Template{
            "ScoreScale",
            [&](Engine::SceneObject& object) {
                // The lambda captures the sprite names by reference, so it has to run inside
                // Instantiate, while Create's locals are alive.
                auto& rect = object.AddComponent<Engine::RectTransform>();
                rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
                rect.anchoredPosition = {0.0f, -250.0f};
                rect.sizeDelta = {460.0f, 72.0f};
                HudElements::Image(object, pill, {0.1f, 0.11f, 0.14f, 0.8f});
                // The label sits beside the fill, not on it: the two share a colour.
                auto& trackRect =
                    HudElements::Element(object, "Track", {0.0f, 0.5f}, {22.0f, 0.0f}, {320.0f, 28.0f});
                HudElements::Image(trackRect.GetSceneObject(), track, {0.25f, 0.27f, 0.33f, 1.0f});
                auto& fillRect =
                    HudElements::Element(trackRect.GetSceneObject(), "Fill", {0.5f, 0.5f}, {}, {});
                HudElements::Fill(fillRect, 0.0f);
                // The fill reuses the track's sprite, so both have the same outline. It starts
                // white and takes its real colour in Show.
                auto& fill = HudElements::Image(fillRect.GetSceneObject(), track, glm::vec4(1.0f));
                fill.type = Engine::UiImage::Type::Filled;
                fill.fillAmount = 0.0f;
                auto& labelRect =
                    HudElements::Element(object, "ScaleLabel", {1.0f, 0.5f}, {-14.0f, 0.0f}, {100, 72});
                auto& label = HudElements::Label(labelRect.GetSceneObject(), "x1", 46.0f, glm::vec4(1.0f));
                auto& widget = object.AddComponent<ScoreScaleController>();
                // Awake reads neither handle, so it makes no difference whether it runs before or
                // after these two are set.
                widget.Fill = &fill;
                widget.ScaleLabel = &label;
            }},
        &parent);
    return *root.GetComponent<ScoreScaleController>();
}

void ScoreScaleController::Awake() {
    rectTransform = GetComponent<Engine::RectTransform>();
    GetSceneObject().SetActive(false);
}

void ScoreScaleController::Show() {
    Engine::TweenManager& tweens = GetScene().Extension<Engine::TweenSystem>().Manager();
    GetSceneObject().SetActive(true);
    // Old tweens go first, so that a running one cannot write over the values reset below.
    tweens.KillAll(Fill.Get());
    tweens.KillAll(&GetSceneObject());
    isFever = false;
    if (Engine::UiText* label = ScaleLabel.Get()) {
        label->text = "x1";
        label->color = defaultColor;
    }
    if (Engine::UiImage* fill = Fill.Get()) {
        fill->fillAmount = 0.0f;
        fill->color = defaultColor;
    }
    GetTransform().SetLocalScale(glm::vec3(0.0f));
    GetScene().Extension<Engine::TweenSystem>().ScaleTo(GetSceneObject(), glm::vec3(1.0f), 0.3f);
}

// Text, colours, fill and isFever stay as they are while the panel shrinks; the next Show resets
// them.
void ScoreScaleController::Hide() {
    Engine::TweenSystem& tweens = GetScene().Extension<Engine::TweenSystem>();
    tweens.Manager().KillAll(&GetSceneObject());
    Engine::SceneObject* object = &GetSceneObject();
    tweens.ScaleTo(*object, glm::vec3(0.0f), 0.3f).OnComplete([object] { object->SetActive(false); });
}

void ScoreScaleController::UpdateProgress(float value) {
    if (Engine::UiImage* fill = Fill.Get()) {
        // Each call closes a tenth of the remaining gap: from 0 towards 1 the fill goes 0.1, 0.19,
        // 0.271. The speed therefore depends on how often this is called, and a value above 1
        // would be followed too, since nothing clamps it.
        fill->fillAmount += (value - fill->fillAmount) * 0.1f;
    }
}

void ScoreScaleController::StartFever(int scoreScale) {
    Engine::UiText* label = ScaleLabel.Get();
    if (label) {
        label->text = "x" + std::to_string(scoreScale);
        label->color = feverColor;
    }
    if (Engine::UiImage* fill = Fill.Get()) {
        fill->color = feverColor;
    }
    // Set before the early return, so the fever state and the fill's colour hold even without a
    // label; just the punch is skipped.
    isFever = true;
    if (!label) {
        return;
    }
    Engine::TweenManager& tweens = GetScene().Extension<Engine::TweenSystem>().Manager();
    Engine::SceneObject& labelObject = label->GetSceneObject();
    tweens.KillAll(&labelObject);
    Engine::Transform* widget = &GetTransform();
    Engine::Transform* labelTransform = &labelObject.GetTransform();
    // Both scales go back to 1 so that a punch cut short by KillAll does not become the base of
    // the next one.
    widget->SetLocalScale(glm::vec3(1.0f));
    labelTransform->SetLocalScale(glm::vec3(1.0f));
    // The whole widget swells with a fifth of the label's punch.
    tweens
        .Punch([labelTransform] { return labelTransform->LocalScale(); },
               [labelTransform](glm::vec3 v) { labelTransform->SetLocalScale(v); }, glm::vec3(1.6f), 0.8f, 1,
               1.0f)
        .SetTarget(&labelObject)
        .SetLifetime(labelObject.Lifetime())
        .OnUpdate([widget, labelTransform] {
            // Derived from the label's current scale, so the two move in step: a label at 1.5 puts
            // the widget at 1 + 0.5 * 0.2 = 1.1.
            widget->SetLocalScale(glm::vec3(1.0f) + (labelTransform->LocalScale() - glm::vec3(1.0f)) * 0.2f);
        });
}

void ScoreScaleController::StopFever() {
    if (Engine::UiText* label = ScaleLabel.Get()) {
        label->text = "x1";
        label->color = defaultColor;
        label->GetTransform().SetLocalScale(glm::vec3(1.0f));
    }
    isFever = false;
    if (Engine::UiImage* fill = Fill.Get()) {
        // White differs from the defaultColor that Show gives, and stays until Show or StartFever
        // colours the fill again.
        fill->color = glm::vec4(1.0f);
    }
}

}  // namespace UI::Misc
