#pragma once

#include <glm/vec3.hpp>

namespace Engine {

/// One control point of a spline, in the spline's local space.
struct SplinePoint {
    glm::vec3 position{0.0f};
    /// Width multiplier carried along the curve; mesh builders scale their cross-section by it.
    float size = 1.0f;
    /// Preferred up direction of the frame here; bent to stay perpendicular to the curve.
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
};

}  // namespace Engine
