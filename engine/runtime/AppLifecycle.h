#pragma once

#include "engine/core/Event.h"
#include "engine/core/SceneExtension.h"

namespace Engine {

class Scene;

/// Whether the app is in front of the player. The game loop moves it to the background when the
/// platform says so (another app in front, the window minimised or unfocused, the page hidden) and
/// back when the player returns, so the game can pause and save.
class AppLifecycle : public SceneExtension {
public:
    explicit AppLifecycle(Scene& /*scene*/) {}

    /// Raised once when the app leaves the screen; what is not saved by the end may be lost.
    Event<> onBackground;
    /// Raised once when the player is back.
    Event<> onForeground;

    bool InBackground() const { return background_; }
    /// Records the platform's news; raises the matching event only when it changes the state.
    void SetBackground(bool background);

private:
    bool background_ = false;
};

}  // namespace Engine
