/*
 * Steps a setting through its labels without keeping the index: a click reads it, writes the next
 * one, then reads again for the text.
 */
#include "game/ui/misc/SettingStepButton.h"

#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"

namespace UI::Misc {

void SettingStepButton::Start() {
    if (auto* button = GetComponent<Engine::UiButton>()) {
        button->onClick.Subscribe(*this, [this] { OnClick(); });
    }
    Refresh();
}

void SettingStepButton::OnClick() {
    // An empty list must stop here, as % 0 is undefined. With 3 labels, choice 2 gives (2 + 1) % 3
    // = 0.
    if (Read && Write && !Labels.empty()) {
        Write((Read() + 1) % static_cast<int>(Labels.size()));
    }
    Refresh();
}

void SettingStepButton::Refresh() {
    const int choice = Read ? Read() : 0;
    // An index out of range leaves the old text.
    if (Label && choice >= 0 && choice < static_cast<int>(Labels.size())) {
        Label->text = Labels[static_cast<size_t>(choice)];
    }
}

}  // namespace UI::Misc
