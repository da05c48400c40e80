#pragma once

#include "engine/core/Component.h"

namespace Engine {
class SceneObject;
}

namespace UI::Misc {

/// Space, Enter or a pad's A press the main button of the screen that is up: start on the home
/// screen; next race, retry or no-thanks on the end screen, whichever it shows. A press goes through
/// the button's own click, so it does exactly what a tap there would, and nothing while the button
/// cannot be tapped. Lives beside the UIManager.
class MainButtonKey : public Engine::Component {
public:
    void Update() override;

    /// The main button shown now, or null.
    static Engine::SceneObject* MainButton();
};

}  // namespace UI::Misc
