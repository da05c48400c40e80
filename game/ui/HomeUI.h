#pragma once

#include "engine/core/Component.h"

namespace UI {

/// The home screen: the start button, the settings and customisation block, and the multiplayer
/// block shown only in the multiplayer experiment.
class HomeUI : public Engine::Component {
public:
    Engine::Handle<Engine::SceneObject> StartButton;
    Engine::Handle<Engine::SceneObject> ButtonsBlock;
    Engine::Handle<Engine::SceneObject> MultiplayerBlock;

    void Show();
    void Hide();
    /// The start button's press: the race begins with the camera moving to the race view.
    void OnStartButton();
};

}  // namespace UI
