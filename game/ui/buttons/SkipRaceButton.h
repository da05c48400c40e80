#pragma once

#include "game/ui/buttons/GameButton.h"

namespace UI::Buttons {

/// Skip a lost race, confirmed by a rewarded video. Hidden at creation; visible only where its
/// screen switches it on afterwards. Like the other buttons it is armed again each time it shows,
/// so a skip on one race does not leave it dead for the next lost race.
class SkipRaceButton : public GameButton {
public:
    void Awake() override;
    /// Asks the platform's video provider for a rewarded video, which ends in OnRVComplete.
    void OnButtonClick() override;
    /// With `success` the race number moves on; either way the end screen is left.
    void OnRVComplete(bool success);
};

}  // namespace UI::Buttons
