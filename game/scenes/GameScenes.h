#pragma once

#include <functional>

namespace Engine {
class Scene;
class SceneObject;
}  // namespace Engine

namespace Scenes {

/// Registers the two scenes of the game: "Bootstrap" (the first one loaded) and "GamePlay".
class GameScenes {
public:
    static constexpr const char* BOOTSTRAP = "Bootstrap";

    static void Register(Engine::Scene& scene);
    static void BuildBootstrap(Engine::Scene& scene);
    static void BuildGamePlay(Engine::Scene& scene);
    /// Runs once the gameplay scene is built, with its manager object (developer drivers attach here).
    static std::function<void(Engine::SceneObject& managers)> afterBuild;
};

}  // namespace Scenes
