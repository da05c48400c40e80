#pragma once

#include <glm/vec3.hpp>

namespace Engine {

/// Which coordinates a spline query answers in: the spline's own or the world's.
enum class SplineSpace { Local, World };

/// The curve at one percent: a point and an orthonormal frame around it.
/// For a curve heading +z with up +y, `right` is +x.
struct SplineSample {
    glm::vec3 position{0.0f};
    /// Unit tangent in the direction of increasing percent.
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
    /// Unit up, perpendicular to `direction`.
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    /// Unit cross(normal, direction): across the curve, to the right of travel.
    glm::vec3 right{1.0f, 0.0f, 0.0f};
    /// Interpolated control point size (not affected by the transform).
    float size = 1.0f;
    /// Fraction 0..1 of the spline's world length at which the sample lies.
    double percent = 0.0;
};

}  // namespace Engine
