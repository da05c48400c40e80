#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace Engine {
class Camera;
class Scene;
class SceneObject;
}  // namespace Engine

namespace GamePlay::Camera {

/// The race view until the full camera rigs arrive: before the start it looks over the player's car at
/// the start line; once the race runs it chases the car from behind and above, looking a little ahead
/// of it. Position and aim are damped per axis in the car's heading frame, so drifts swing the car
/// across the picture instead of swinging the world. Paints the camera with the race's sky colour.
class ChaseCamera : public Engine::Component {
public:
    /// Offset from the car while racing: x right, y up, z along the heading (units).
    glm::vec3 followOffset{0.0f, 6.5f, -12.5f};
    /// Offset from the car before the start, in world axes (the grid faces +z).
    glm::vec3 startOffset{0.0f, 4.6f, -12.0f};
    /// Seconds (game time) to close nearly all of a gap along each axis of the heading frame.
    glm::vec3 damping{0.45f, 0.35f, 0.3f};
    /// Seconds to turn nearly all the way to the car's direction of travel.
    float yawDamping = 0.9f;
    /// Seconds for the aim point to catch up.
    float aimDamping = 0.15f;
    /// How far ahead of the car the camera aims, and how high above it (units).
    float lookAhead = 7.0f;
    float lookHeight = 1.2f;
    float fieldOfView = 62.0f;
    /// A jump larger than this (a respawn, a new race) is cut to instead of chased (units).
    float cutDistance = 60.0f;

    /// A main camera object with this rig on it.
    static Engine::SceneObject& CreateMainCamera(Engine::Scene& scene);

    void Start() override;
    void LateUpdate() override;

    /// The share of a gap that damping closes in `seconds`: 0 for no time, 1 without damping.
    static float DampFraction(float damping, float seconds);

private:
    struct View {
        glm::vec3 position;
        glm::vec3 aim;
    };
    View RaceView(const glm::vec3& car, float dt);
    View StartView(const glm::vec3& car);
    void Follow(const View& target, float dt);

    Engine::Handle<Engine::Camera> camera_;
    glm::vec3 position_{0.0f};
    glm::vec3 aim_{0.0f};
    /// Smoothed heading of the chase frame, degrees.
    float heading_ = 0.0f;
    bool placed_ = false;
};

}  // namespace GamePlay::Camera
