/*
 * Routes the UiButton's clicks to the virtual OnButtonClick, so a derived button supplies only the
 * action; an object without a UiButton simply never reacts.
 */
#include "game/ui/buttons/GameButton.h"

#include "engine/ui/UiButton.h"

namespace UI::Buttons {

void GameButton::Awake() {
    _button = GetComponent<Engine::UiButton>();
    if (_button) {
        _button->onClick.Subscribe(*this, [this] { OnButtonClick(); });
    }
}

void GameButton::OnEnable() {
    SetInteractable(true);
}

void GameButton::SetInteractable(bool interactable) {
    if (_button) {
        _button->interactable = interactable;
    }
}

}  // namespace UI::Buttons
