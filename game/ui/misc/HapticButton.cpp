/*
 * Shows the on or off picture for the haptics setting. Start draws the saved value; a click draws
 * whatever SetState returns, so without the haptics service a click changes nothing.
 */
#include "game/ui/misc/HapticButton.h"

#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "game/core/Managers.h"
#include "game/core/UserGameData.h"
#include "game/services/VibroManager.h"

namespace UI::Misc {

void HapticButton::Start() {
    if (auto* button = GetComponent<Engine::UiButton>()) {
        button->onClick.Subscribe(*this, [this] { OnClick(); });
    }
    Init(Core::UserGameData::haptic);
}

void HapticButton::Init(int _state) {
    state = _state;
    if (Img) {
        // Any value other than 1 counts as off.
        Img->sprite = state == 1 ? StateOn_Sprite : StateOff_Sprite;
    }
}

void HapticButton::OnClick() {
    if (auto* vibro = Core::Managers::Vibro()) {
        Init(vibro->SetState());
    }
}

}  // namespace UI::Misc
