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
    /// The point the view is aimed at, when it tracks one (world).
    bool hasLookAt = false;
    glm::vec3 lookAtPoint{0.0f};

    /// `from` at weight 0, `to` at weight 1. When both views aim at a point the mix aims at the mixed
    /// point, so a target both cameras watch stays in frame all through a blend; otherwise the view
    /// direction turns along the shorter arc. Roll blends on its own: upright views stay upright.
    static CameraState Mix(const CameraState& from, const CameraState& to, float weight);
};

}  // namespace Engine
