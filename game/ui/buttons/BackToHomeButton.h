#pragma once

#include "game/ui/buttons/GameButton.h"

namespace Engine {
class UiText;
}

namespace UI::Buttons {

/// The end screen's next-race button: back to a new race (and the home screen) at once, where an
/// interstitial video would play first.
class BackToHomeButton : public GameButton {
public:
    static constexpr const char* LABEL = "下一场比赛";

    /// Optional; rewritten to LABEL on every enabling.
    Engine::Handle<Engine::UiText> ButtonLabel;

    void OnEnable() override;
    void OnButtonClick() override;
    void OnInterstitialComplete();
};

}  // namespace UI::Buttons
