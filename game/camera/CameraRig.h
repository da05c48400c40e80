#pragma once

namespace Engine {
class SceneObject;
}

namespace GamePlay::Camera {

class CameraManager;

/// The camera and effects part of the gameplay scene: the main camera with its brain, the nine virtual
/// cameras with their lenses and bodies, and the effects object. Scene assembly, not behaviour.
class CameraRig {
public:
    /// Adds the CameraManager to the manager object and builds the cameras under it, configured, so they
    /// live as long as the managers. Call while the manager object is being built.
    static CameraManager& Build(Engine::SceneObject& managers);
    /// Points the cameras at the player's car, paints the sky colour on the main camera and gives the
    /// race world its effects object. Call once the car and the race world exist.
    static void Connect(Engine::SceneObject& managers, Engine::SceneObject& playerCar);
};

}  // namespace GamePlay::Camera
