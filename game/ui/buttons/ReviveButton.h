#pragma once

#include "game/ui/buttons/GameButton.h"

namespace UI::Buttons {

/// Continue a lost race from its last checkpoint, confirmed by a rewarded video.
class ReviveButton : public GameButton {
public:
    /// Asks the platform's video provider for a rewarded video, which ends in OnRVComplete.
    void OnButtonClick() override;
    /// With `success` the next race restarts from the checkpoint; either way the end screen is left.
    void OnRVComplete(bool success);
};

}  // namespace UI::Buttons
