#include "game/ui/buttons/RestartButton.h"

#include "game/core/Managers.h"
#include "game/states/GameManager.h"
#include "game/states/GamePlayState.h"
#include "game/ui/InGameUI.h"
#include "game/ui/UIManager.h"

namespace UI::Buttons {

void RestartButton::OnButtonClick() {
    SetInteractable(false);
    UIManager* ui = Core::Managers::UI();
    if (InGameUI* inGame = ui ? ui->InGame_UI.Get() : nullptr) {
        inGame->Hide(false);
    }
    if (auto* game = Core::Managers::Game()) {
        game->SetState<Core::GamePlayState>();
    }
}

}  // namespace UI::Buttons
