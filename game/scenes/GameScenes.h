#pragma once

namespace Engine {
class Scene;
}

namespace Scenes {

/// Registers the two scenes of the game: "Bootstrap" (the first one loaded) and "GamePlay".
class GameScenes {
public:
    static constexpr const char* BOOTSTRAP = "Bootstrap";

    static void Register(Engine::Scene& scene);
    static void BuildBootstrap(Engine::Scene& scene);
    static void BuildGamePlay(Engine::Scene& scene);
};

}  // namespace Scenes
