#pragma once

#include "game/ui/buttons/GameButton.h"

namespace UI::Buttons {

/// The in-race restart button of platform bonus tracks: abandons the race and builds it again; no
/// result is recorded, so the same race comes back.
class RestartButton : public GameButton {
public:
    void OnButtonClick() override;
};

}  // namespace UI::Buttons
