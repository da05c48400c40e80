#pragma once

#include "engine/core/Component.h"

namespace UI::Buttons {

/// Offers to continue a lost race; its decline button appears only after the dialog has been on
/// screen for DECLINE_DELAY seconds of game time.
class LevelContinueDialog : public Engine::Component {
public:
    static constexpr float DECLINE_DELAY = 2.2f;

    Engine::Handle<Engine::SceneObject> NoButton;

    void Show();
    /// Also stops a pending decline button.
    void Hide();

private:
    Engine::Routine ShowNoButtonLater();
};

}  // namespace UI::Buttons
