#pragma once

#include "engine/core/Component.h"

namespace Core {

/// The bootstrap scene: starts the outside services, waits a moment and loads the gameplay scene.
class GameBootstrapper : public Engine::Component {
public:
    static constexpr const char* SceneName = "GamePlay";
    static constexpr float LOAD_DELAY = 0.7f;

    void Start() override;
    /// Analytics first, then the social SDK.
    static void InitializeAnalytics();

private:
    Engine::Routine LoadGame();
};

}  // namespace Core
