/*
 * Hides the in-game UI and then asks the UI manager for a race, skipping either step when its
 * object is absent.
 */
#include "game/ui/buttons/RestartButton.h"

#include "game/core/Managers.h"
#include "game/ui/InGameUI.h"
#include "game/ui/UIManager.h"

namespace UI::Buttons {

void RestartButton::OnButtonClick() {
    SetInteractable(false);
    UIManager* ui = Core::Managers::UI();
    if (InGameUI* inGame = ui ? ui->InGame_UI.Get() : nullptr) {
        inGame->Hide(false);
    }
    if (UIManager* ui = Core::Managers::UI()) {
        ui->RequestRace();
    }
}

}  // namespace UI::Buttons
