#include "engine/spline/SplineSegment.h"

#include <cmath>

#include <glm/geometric.hpp>

namespace Engine {
namespace {

constexpr float MIN_KNOT_STEP = 1e-4f;

// Centripetal parameterisation: knot spacing is the square root of the chord length.
float KnotStep(const glm::vec3& from, const glm::vec3& to) {
    return std::sqrt(glm::length(to - from));
}

SplineSegment FromHermite(const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& m1,
                          const glm::vec3& m2) {
    SplineSegment s;
    s.a = 2.0f * p1 - 2.0f * p2 + m1 + m2;
    s.b = -3.0f * p1 + 3.0f * p2 - 2.0f * m1 - m2;
    s.c = m1;
    s.d = p1;
    return s;
}

}  // namespace

SplineSegment SplineSegment::Linear(const glm::vec3& p1, const glm::vec3& p2) {
    SplineSegment s;
    s.c = p2 - p1;
    s.d = p1;
    return s;
}

SplineSegment SplineSegment::CentripetalCatmullRom(glm::vec3 p0, const glm::vec3& p1, const glm::vec3& p2,
                                                   glm::vec3 p3) {
    const float d1 = KnotStep(p1, p2);
    if (d1 < MIN_KNOT_STEP) {
        return Linear(p1, p2);
    }
    // A neighbour on top of its point has no direction to offer (and would divide by zero);
    // mirroring the other point across takes its place, as at the ends of the spline.
    float d0 = KnotStep(p0, p1);
    if (d0 < MIN_KNOT_STEP) {
        p0 = 2.0f * p1 - p2;
        d0 = d1;
    }
    float d2 = KnotStep(p2, p3);
    if (d2 < MIN_KNOT_STEP) {
        p3 = 2.0f * p2 - p1;
        d2 = d1;
    }
    // Tangents of the non-uniform Catmull-Rom form, rescaled to the segment's unit parameter.
    const glm::vec3 m1 = ((p1 - p0) / d0 - (p2 - p0) / (d0 + d1) + (p2 - p1) / d1) * d1;
    const glm::vec3 m2 = ((p2 - p1) / d1 - (p3 - p1) / (d1 + d2) + (p3 - p2) / d2) * d1;
    return FromHermite(p1, p2, m1, m2);
}

}  // namespace Engine
