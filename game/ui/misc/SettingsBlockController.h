#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace Engine {
class RectTransform;
}

namespace UI::Misc {

/// The home screen's gear button: folds a column of setting buttons out below the gear and back,
/// turning the gear as it goes. Every configured button is folded out, in order.
class SettingsBlockController : public Engine::Component {
public:
    static constexpr float SHOW_DURATION = 0.4f;
    static constexpr float HIDE_DURATION = 0.3f;
    /// Gear turn when fully open, degrees (clockwise).
    static constexpr float GEAR_TURN = -140.0f;

    Engine::Handle<Engine::RectTransform> SettingsButtonIcon;
    std::vector<Engine::Handle<Engine::RectTransform>> ButtonTransforms;
    std::vector<Engine::Handle<Engine::RectTransform>> ActiveButtons;
    bool isVisible = false;
    /// The gear accepts a click (no animation running).
    bool isInteractive = false;
    /// Vertical spacing of the buttons below the gear, canvas units.
    float deltaPos = -155.0f;

    void Start() override;
    void OnDisable() override;

    /// The gear's click; ignored while the menu moves.
    void OnSettingsButtonClick();
    /// Closes the menu at once.
    void HideImmediately();

    void ShowButtons();
    void HideButtons();
    /// Places the buttons and turns the gear for an opening of `percent` (0 closed .. 1 open).
    void UpdateAnimation(float percent);
    void CompleteAnimation();
    void SetupButtons();

private:
    void Animate(float from, float to, float duration);
};

}  // namespace UI::Misc
