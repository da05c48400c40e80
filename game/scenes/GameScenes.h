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

    /// Runs once the gameplay scene is built, with its manager object (developer drivers attach here).
    using AfterBuild = std::function<void(Engine::SceneObject& managers)>;

    /// The scene keeps `afterBuild` with the gameplay scene's builder, for as long as it lives.
    static void Register(Engine::Scene& scene, AfterBuild afterBuild = {});
    static void BuildBootstrap(Engine::Scene& scene);
    static void BuildGamePlay(Engine::Scene& scene, const AfterBuild& afterBuild = {});
};

}  // namespace Scenes
