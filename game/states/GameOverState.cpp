/*
 * Activation runs once in a fixed order and skips absent managers: the score closes the race
 * before END_GAME is shown, since listeners to that screen, such as RaceSounds, read isWin.
 */
#include "game/states/GameOverState.h"

#include "game/core/Managers.h"
#include "game/input/PlayerInputManager.h"
#include "game/score/ScoreManager.h"
#include "game/services/Analytics.h"
#include "game/ui/UIManager.h"

namespace Core {

void GameOverState::OnActivate() {
    if (auto* input = Managers::Input()) {
        input->Deactivate();
    }
    if (auto* score = Managers::Score()) {
        score->OnEndGame();
    }
    if (auto* ui = Managers::UI()) {
        ui->SetState(UI::MenuUIState::END_GAME);
    }
    if (auto* analytics = Managers::Analytics()) {
        analytics->OnEndGame();
    }
}

}  // namespace Core
