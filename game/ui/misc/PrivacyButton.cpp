/*
 * Connects the button on the same object to OnClick, if there is one.
 */
#include "game/ui/misc/PrivacyButton.h"

#include "engine/ui/UiButton.h"

namespace UI::Misc {

void PrivacyButton::Start() {
    if (auto* button = GetComponent<Engine::UiButton>()) {
        button->onClick.Subscribe(*this, [this] { OnClick(); });
    }
}

}  // namespace UI::Misc
