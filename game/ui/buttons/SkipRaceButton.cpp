/*
 * Plays a rewarded video on a click, skips the race in the score if it was rewarded, then requests
 * the next one.
 */
#include "game/ui/buttons/SkipRaceButton.h"

#include "engine/core/SceneObject.h"
#include "engine/services/VideoProvider.h"
#include "game/core/Managers.h"
#include "game/core/Platform.h"
#include "game/score/ScoreManager.h"
#include "game/ui/UIManager.h"

namespace UI::Buttons {

void SkipRaceButton::Awake() {
    // The base must run first: it finds the button and subscribes to its clicks before the object
    // is switched off.
    GameButton::Awake();
    GetSceneObject().SetActive(false);
}

void SkipRaceButton::OnButtonClick() {
    SetInteractable(false);
    if (!Core::Platform::Installed()) {
        return;
    }
    Engine::Handle<SkipRaceButton> self(this);
    Core::Platform::Video().ShowRewarded([self](bool rewarded) {
        if (self) {
            self->OnRVComplete(rewarded);
        }
    });
}

void SkipRaceButton::OnRVComplete(bool success) {
    // The skip comes before the request, so the race is requested with the score already moved on.
    if (auto* score = Core::Managers::Score(); score && success) {
        score->SkipRace();
    }
    if (UIManager* ui = Core::Managers::UI()) {
        ui->RequestRace();
    }
}

}  // namespace UI::Buttons
