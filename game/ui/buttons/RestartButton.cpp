#include "game/ui/buttons/RestartButton.h"

#include "game/core/Managers.h"
#include "game/states/GameManager.h"
#include "game/states/GamePlayState.h"
#include "game/ui/InGameUI.h"
#include "game/ui/UIManager.h"

namespace UI::Buttons {

void RestartButton::OnButtonClick() {
    SetInteractable(false);
    if (InGameUI* inGame = UIManager::InGame()) {
        inGame->Hide(false);
    }
    if (auto* game = Core::Managers::Game()) {
        game->SetState<Core::GamePlayState>();
    }
}

}  // namespace UI::Buttons
