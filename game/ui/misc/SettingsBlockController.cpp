/*
 * Opens and closes a column of buttons with one tweened number, from which both the button
 * positions and the gear's angle follow. A click locks further clicks and flips isVisible at the
 * start of the move; CompleteAnimation unlocks them at the end and reads isVisible to decide
 * whether the buttons go inactive.
 */
#include "game/ui/misc/SettingsBlockController.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RectTransform.h"

namespace UI::Misc {

void SettingsBlockController::Start() {
    isVisible = false;
    SetupButtons();
}

void SettingsBlockController::SetupButtons() {
    // A copy of the handles: later changes to ButtonTransforms have no effect until this runs
    // again.
    ActiveButtons = ButtonTransforms;
    for (const auto& button : ButtonTransforms) {
        if (button) {
            button->GetSceneObject().SetActive(false);
        }
    }
    isInteractive = true;
}

void SettingsBlockController::OnDisable() {
    HideImmediately();
}

void SettingsBlockController::HideImmediately() {
    GetScene().Extension<Engine::TweenSystem>().Manager().KillAll(this);
    // Must be false before CompleteAnimation, which otherwise leaves the buttons active. That call
    // also lifts the click lock of an animation killed halfway, whose own completion no longer
    // comes.
    isVisible = false;
    UpdateAnimation(0.0f);
    CompleteAnimation();
}

void SettingsBlockController::OnSettingsButtonClick() {
    if (!isInteractive) {
        return;
    }
    isInteractive = false;
    if (isVisible) {
        HideButtons();
    } else {
        ShowButtons();
    }
}

void SettingsBlockController::ShowButtons() {
    isVisible = true;
    // Buttons are activated before the move so that it can be seen; on hiding they stay active
    // until it ends.
    for (const auto& button : ActiveButtons) {
        if (button) {
            button->GetSceneObject().SetActive(true);
        }
    }
    Animate(0.0f, 1.0f, SHOW_DURATION);
}

void SettingsBlockController::HideButtons() {
    isVisible = false;
    Animate(1.0f, 0.0f, HIDE_DURATION);
}

void SettingsBlockController::Animate(float from, float to, float duration) {
    Engine::Handle<SettingsBlockController> self(this);
    GetScene()
        .Extension<Engine::TweenSystem>()
        .Manager()
        .FromTo<float>(
            from, to,
            [self](float progress) {
                if (self) {
                    self->UpdateAnimation(progress);
                }
            },
            duration)
        .SetTarget(this)
        .SetLifetime(Lifetime())
        .OnComplete([self] {
            if (self) {
                self->CompleteAnimation();
            }
        });
}

void SettingsBlockController::UpdateAnimation(float percent) {
    for (size_t i = 0; i < ActiveButtons.size(); ++i) {
        if (ActiveButtons[i]) {
            // With deltaPos -155 and percent 0.5, the first button is at -77.5 and the second at
            // -155. An empty handle still uses up its index, leaving a gap in the column.
            ActiveButtons[i]->anchoredPosition = {0.0f, deltaPos * static_cast<float>(i + 1) * percent};
        }
    }
    if (SettingsButtonIcon) {
        SettingsButtonIcon->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, percent * GEAR_TURN});
    }
}

void SettingsBlockController::CompleteAnimation() {
    isInteractive = true;
    if (isVisible) {
        return;
    }
    for (const auto& button : ActiveButtons) {
        if (button) {
            button->GetSceneObject().SetActive(false);
        }
    }
}

}  // namespace UI::Misc
