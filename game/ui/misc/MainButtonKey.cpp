/*
 * Turns a confirm key press into a click on the one button that matters on the current screen.
 * Update looks for a button only on a press; MainButton picks the screen from UIManager's state,
 * and on the end screen EndScreenButton takes the first candidate that can be tapped. Each button
 * returned has passed Shown, which is what lets Update click it without further checks.
 */
#include "game/ui/misc/MainButtonKey.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/KeyInput.h"
#include "engine/ui/UiButton.h"
#include "game/core/Managers.h"
#include "game/ui/EndGameUI.h"
#include "game/ui/HomeUI.h"
#include "game/ui/UIManager.h"
#include "game/ui/buttons/LevelContinueDialog.h"
#include "game/ui/misc/MultiplayerFinishBlock.h"

namespace UI::Misc {

namespace {

// Accepts null, so candidates need no check of their own. Activity is tested through the
// hierarchy, so a button under a hidden panel does not count even if it is active itself.
bool Shown(const Engine::SceneObject* button) {
    const auto* ui = button ? button->GetComponent<Engine::UiButton>() : nullptr;
    return ui && button->ActiveInHierarchy() && ui->IsInteractable();
}

Engine::SceneObject* Child(const Engine::Handle<Engine::SceneObject>& panel, const char* name) {
    return panel ? panel->Find(name) : nullptr;
}

Engine::SceneObject* EndScreenButton(const EndGameUI& end) {
    const MultiplayerFinishBlock* block = end.MultiplayerFinish.Get();
    const Buttons::LevelContinueDialog* dialog = end.LevelContinue.Get();
    // In the order a player reads them: going on beats going back; the continue dialog's main choice
    // is the free one (the revive costs a video).
    Engine::SceneObject* const candidates[] = {
        block ? block->NextRaceButton.Get() : nullptr, block ? block->RestartButton.Get() : nullptr,
        Child(end.LevelCompleted, "NextButton"),       Child(end.LevelFailed, "RetryButton"),
        dialog ? dialog->NoButton.Get() : nullptr,
    };
    for (Engine::SceneObject* button : candidates) {
        if (Shown(button)) {
            return button;
        }
    }
    return nullptr;
}

}  // namespace

Engine::SceneObject* MainButtonKey::MainButton() {
    const UIManager* ui = Core::Managers::UI();
    if (!ui) {
        return nullptr;
    }
    // The state is checked as well as the button, so a start button still active under another
    // screen is not pressed.
    if (ui->currentState == MenuUIState::HOME_SCREEN && ui->Home_UI &&
        Shown(ui->Home_UI->StartButton.Get())) {
        return ui->Home_UI->StartButton.Get();
    }
    if (ui->currentState == MenuUIState::END_GAME && ui->EndGame_UI) {
        return EndScreenButton(*ui->EndGame_UI);
    }
    return nullptr;
}

void MainButtonKey::Update() {
    if (!GetScene().Extension<Engine::KeyInput>().Pressed(Engine::KeyAction::Confirm)) {
        return;
    }
    if (Engine::SceneObject* button = MainButton()) {
        // UiButton is certain to be there, since Shown rejects an object without one; a new path
        // in MainButton must keep to that.
        button->GetComponent<Engine::UiButton>()->Click();
    }
}

}  // namespace UI::Misc
