#include "game/ui/buttons/BackToHomeButton.h"

#include "engine/ui/UiText.h"
#include "game/core/Managers.h"
#include "game/states/GameManager.h"
#include "game/states/GamePlayState.h"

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
    if (auto* game = Core::Managers::Game()) {
        game->SetState<Core::GamePlayState>();
    }
}

}  // namespace UI::Buttons
