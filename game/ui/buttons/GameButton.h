#pragma once

#include "engine/core/Component.h"

namespace Engine {
class UiButton;
}

namespace UI::Buttons {

/// Base of the buttons that leave a race: finds the button on its own object at creation, listens to
/// its clicks, and makes it interactable again each time it is enabled. A click disables the button,
/// so a double tap cannot start two transitions.
class GameButton : public Engine::Component {
public:
    Engine::Handle<Engine::UiButton> _button;

    void Awake() override;
    void OnEnable() override;
    virtual void OnButtonClick() = 0;

protected:
    void SetInteractable(bool interactable);
};

}  // namespace UI::Buttons
