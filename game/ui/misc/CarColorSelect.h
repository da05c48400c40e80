#pragma once

#include "engine/core/Component.h"

namespace Engine {
class UiButton;
}

namespace UI::Misc {

/// The arrows that cycle the colour of the player's car; each choice is saved and shown at once.
class CarColorSelect : public Engine::Component {
public:
    Engine::Handle<Engine::UiButton> LeftButton;
    Engine::Handle<Engine::UiButton> RightButton;
    int carColorsCount = 0;

    /// Listens to both arrows and reads the number of car colours.
    void Start() override;
    /// Previous colour; from the first it wraps to the last.
    void OnLeftButton();
    /// Next colour; from the last it wraps to the first.
    void OnRightButton();
    /// Saves the chosen colour and repaints the player's car.
    void SetColor();
};

}  // namespace UI::Misc
