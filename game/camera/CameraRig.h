#pragma once

namespace Engine {
class Scene;
class SceneObject;
}  // namespace Engine

namespace GamePlay::Camera {

class CameraManager;
class FxController;

/// The camera and effects part of the gameplay scene: the main camera with its brain, the nine virtual
/// cameras with their lenses and bodies, and the effects object. Scene assembly, not behaviour.
class CameraRig {
public:
    /// Adds the CameraManager to the manager object and builds the cameras under it, configured, so they
    /// live as long as the managers. Call while the manager object is being built.
    static CameraManager& Build(Engine::SceneObject& managers);
    /// Points the cameras at the player's car. Call once the car exists.
    static void Connect(Engine::SceneObject& managers, Engine::SceneObject& playerCar);
    /// The effects object: slow motion and the coin sparks. The main camera's effects of `cameras` go
    /// quiet during its slow motion.
    static FxController& BuildFx(Engine::Scene& scene, CameraManager& cameras);
};

}  // namespace GamePlay::Camera
