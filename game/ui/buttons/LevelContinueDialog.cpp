/*
 * Shows and hides the dialog, with a routine that reveals the decline button late.
 */
#include "game/ui/buttons/LevelContinueDialog.h"

#include "engine/core/SceneObject.h"

namespace UI::Buttons {

void LevelContinueDialog::Show() {
    if (NoButton) {
        NoButton->SetActive(false);
    }
    GetSceneObject().SetActive(true);
    // A repeated Show restarts the full 2.2 s; otherwise the earlier routine would reveal the
    // button too soon.
    StopAllRoutines();
    StartRoutine(ShowNoButtonLater());
}

void LevelContinueDialog::Hide() {
    GetSceneObject().SetActive(false);
}

Engine::Routine LevelContinueDialog::ShowNoButtonLater() {
    co_await Engine::Wait(DECLINE_DELAY);
    if (NoButton) {
        NoButton->SetActive(true);
    }
}

}  // namespace UI::Buttons
