#pragma once

#include <glm/vec3.hpp>

namespace Engine {

/// One cubic piece of a spline between two control points, in local space:
/// p(t) = ((a·t + b)·t + c)·t + d for t in 0..1, so p(0) is the first point and p(1) the second.
struct SplineSegment {
    glm::vec3 a{0.0f};
    glm::vec3 b{0.0f};
    glm::vec3 c{0.0f};
    glm::vec3 d{0.0f};

    /// The straight piece from `p1` to `p2`.
    static SplineSegment Linear(const glm::vec3& p1, const glm::vec3& p2);
    /// The centripetal Catmull-Rom piece from `p1` to `p2` with neighbours `p0` and `p3`. It passes
    /// through both points and, unlike the uniform form, forms no cusps or loops when points are
    /// unevenly spaced.
    static SplineSegment CentripetalCatmullRom(glm::vec3 p0, const glm::vec3& p1, const glm::vec3& p2,
                                               glm::vec3 p3);

    glm::vec3 Position(float t) const { return ((a * t + b) * t + c) * t + d; }
    glm::vec3 Derivative(float t) const { return (a * (3.0f * t) + b * 2.0f) * t + c; }
};

}  // namespace Engine
