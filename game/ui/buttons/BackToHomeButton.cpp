/*
 * Sets the label after the base has re-armed the button, and turns a click straight into a race
 * request, which is skipped when there is no UI manager.
 */
#include "game/ui/buttons/BackToHomeButton.h"

#include "engine/ui/UiText.h"
#include "game/core/Managers.h"
#include "game/ui/UIManager.h"

namespace UI::Buttons {

void BackToHomeButton::OnEnable() {
    GameButton::OnEnable();
    if (ButtonLabel) {
        ButtonLabel->text = LABEL;
    }
}

void BackToHomeButton::OnButtonClick() {
    OnInterstitialComplete();
    SetInteractable(false);
}

void BackToHomeButton::OnInterstitialComplete() {
    if (UIManager* ui = Core::Managers::UI()) {
        ui->RequestRace();
    }
}

}  // namespace UI::Buttons
