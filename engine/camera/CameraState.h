#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

/// What a camera shows: a world pose and a lens.
struct CameraState {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    /// Vertical field of view, degrees.
    float fieldOfView = 60.0f;

    /// `from` at weight 0, `to` at weight 1; rotations along the shorter arc.
    static CameraState Mix(const CameraState& from, const CameraState& to, float weight);
};

}  // namespace Engine
