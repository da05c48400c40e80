#pragma once

namespace Engine {
class Scene;
class SceneObject;
}  // namespace Engine

namespace UI {

class UIManager;

/// Builds the one screen canvas of the gameplay scene (home, in-race and end screens and the cover)
/// and hands its parts to `manager`.
class ScreenLayout {
public:
    /// Returns the canvas object ("ScreenUI").
    static Engine::SceneObject& Build(Engine::Scene& scene, UIManager& manager);
};

}  // namespace UI
