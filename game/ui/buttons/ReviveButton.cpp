/*
 * Plays a rewarded video on a click, records the continue if it was rewarded, then requests a
 * race.
 */
#include "game/ui/buttons/ReviveButton.h"

#include "engine/services/VideoProvider.h"
#include "game/core/Managers.h"
#include "game/core/Platform.h"
#include "game/score/ScoreManager.h"
#include "game/ui/UIManager.h"

namespace UI::Buttons {

void ReviveButton::OnButtonClick() {
    SetInteractable(false);
    if (!Core::Platform::Installed()) {
        return;
    }
    // The result may arrive after this button is gone, so the callback holds a handle and checks
    // it.
    Engine::Handle<ReviveButton> self(this);
    Core::Platform::Video().ShowRewarded([self](bool rewarded) {
        if (self) {
            self->OnRVComplete(rewarded);
        }
    });
}

void ReviveButton::OnRVComplete(bool success) {
    // Recorded before the request below, so the new race can start from the checkpoint.
    if (auto* score = Core::Managers::Score(); score && success) {
        score->OnContinueFromCheckpoint();
    }
    if (UIManager* ui = Core::Managers::UI()) {
        ui->RequestRace();
    }
}

}  // namespace UI::Buttons
