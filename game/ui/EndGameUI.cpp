/*
 * Picks the result panel for a finished race from the flags in ScoreManager and WorldManager. Show
 * first clears every panel and turns the screen on, then hands over to one of the three On...
 * methods, and at last fades the CanvasGroup in. ShowFailed is also the way from the declined
 * continue dialog to the failed panel. A missing ScoreManager counts as a race not won.
 */
#include "game/ui/EndGameUI.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiText.h"
#include "game/core/Managers.h"
#include "game/race/WorldManager.h"
#include "game/score/ScoreManager.h"
#include "game/ui/InGameUI.h"
#include "game/ui/UIManager.h"
#include "game/ui/buttons/LevelContinueDialog.h"
#include "game/ui/misc/LevelsProgressBar.h"
#include "game/ui/misc/MultiplayerFinishBlock.h"

namespace UI {

namespace {

void SetActive(const Engine::Handle<Engine::SceneObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

void ShowLevelBar(bool isCompleteStage) {
    const UIManager* ui = Core::Managers::UI();
    const InGameUI* inGame = ui ? ui->InGame_UI.Get() : nullptr;
    if (inGame && inGame->LevelsProgress) {
        inGame->LevelsProgress->Show(isCompleteStage);
    }
}

}  // namespace

std::string EndGameUI::CompletedMessage(int race) {
    return "<size=60>名次 " + std::to_string(race) + "</size>\n<color=#5fc256>完成</color>";
}

void EndGameUI::Show() {
    const GamePlay::ScoreManager* score = Core::Managers::Score();
    const GamePlay::WorldManager* world = Core::Managers::World();
    const bool isWin = score && score->isWin;
    // The screen is reused between races, so a panel left from the last result would otherwise
    // stand beside the new one.
    SetActive(LevelCompleted, false);
    SetActive(LevelFailed, false);
    if (LevelContinue) {
        LevelContinue->Hide();
    }
    if (MultiplayerFinish) {
        MultiplayerFinish->Hide();
    }
    GetSceneObject().SetActive(true);
    if (world && world->isMultiplayerRace) {
        // Finishing is enough for the multiplayer results, won or lost; isWin is only passed on to
        // them. A player who did not finish gets the failed path.
        if (score && score->isFinished) {
            OnMultiplayerFinish(isWin);
        } else {
            OnLevelFailed();
        }
    } else if (isWin) {
        OnLevelComplete();
    } else {
        OnLevelFailed();
    }
    if (Engine::CanvasGroup* content = Content.Get()) {
        content->alpha = 0.0f;
        auto& tweens = GetScene().Extension<Engine::TweenSystem>().Manager();
        // An earlier fade still running would write the same alpha as the new one.
        tweens.KillAll(content);
        tweens
            .To<float>([content] { return content->alpha; }, [content](float a) { content->alpha = a; }, 1.0f,
                       FADE_IN)
            .SetTarget(content)
            .SetLifetime(content->Lifetime());
    }
}

void EndGameUI::Hide() {
    GetSceneObject().SetActive(false);
}

void EndGameUI::OnMultiplayerFinish(bool isWin) {
    ShowLevelBar(isWin);
    if (MultiplayerFinish) {
        MultiplayerFinish->Show(isWin);
    }
}

void EndGameUI::OnLevelFailed() {
    GamePlay::ScoreManager* score = Core::Managers::Score();
    ShowFailed(score && score->IsPossibleToContinue());
}

void EndGameUI::ShowFailed(bool offerContinue) {
    // An offer without a dialog to show it falls through to the failed panel, so the player still
    // gets a result.
    if (offerContinue && LevelContinue) {
        SetActive(LevelFailed, false);
        LevelContinue->Show();
        return;
    }
    SetActive(LevelFailed, true);
}

void EndGameUI::OnLevelComplete() {
    SetActive(LevelCompleted, true);
    ShowLevelBar(true);
    if (MessageLabel) {
        const GamePlay::ScoreManager* score = Core::Managers::Score();
        // The message names the race before currentRace: with currentRace at 6 it says 5. Without
        // a ScoreManager it says 0.
        MessageLabel->text = CompletedMessage(score ? score->currentRace - 1 : 0);
    }
}

}  // namespace UI
