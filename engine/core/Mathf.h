#pragma once

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

namespace Engine {

/// Scalar and angle helpers with the conventions the game relies on: lerps clamp t to 0..1, angles are
/// degrees, Sign(0) is +1.
struct Mathf {
    static float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
    static glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t) {
        return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
    }
    static float Sign(float v) { return v >= 0 ? 1.0f : -1.0f; }
    /// `v` within 0..1, NaN as 0: an amount or a share that must never spread a NaN.
    static float Clamp01(float v) { return v > 0.0f ? std::min(v, 1.0f) : 0.0f; }
    /// `t` wrapped into [0, length).
    static float Repeat(float t, float length) {
        return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    /// Shortest signed difference from `current` to `target`, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        float delta = Repeat(target - current, 360.0f);
        if (delta > 180.0f) {
            delta -= 360.0f;
        }
        return delta;
    }
    /// Lerp along the shorter arc.
    static float LerpAngle(float a, float b, float t) {
        return a + DeltaAngle(a, b) * std::clamp(t, 0.0f, 1.0f);
    }
    static float MoveTowards(float current, float target, float maxDelta) {
        if (std::abs(target - current) <= maxDelta) {
            return target;
        }
        return current + Sign(target - current) * maxDelta;
    }
    /// Unsigned angle in degrees between two vectors (0 for a zero vector).
    static float Angle(const glm::vec3& from, const glm::vec3& to) {
        const float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
        if (denominator < 1e-15f) {
            return 0;
        }
        return glm::degrees(std::acos(std::clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f)));
    }
    /// Signed plan angle in degrees from chord p1->p2 to chord p2->p3, heights ignored, positive bending
    /// right (+z toward +x). `Real` is the precision of the angle's arithmetic.
    template <class Real>
    static Real LineAngle(const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3) {
        glm::vec3 u = glm::normalize(p2 - p1);
        glm::vec3 v = glm::normalize(p3 - p2);
        u.y = 0;
        v.y = 0;
        const Real lengths = glm::length(u) * glm::length(v);
        if (lengths <= 0) {
            return 0;
        }
        const Real cosine = std::clamp(glm::dot(u, v) / lengths, Real(-1), Real(1));
        const Real angle = glm::degrees(std::acos(cosine));
        return u.z * v.x - u.x * v.z >= 0 ? angle : -angle;
    }
    /// Angle from `from` to `to`, signed by the turn about `axis` (a zero cross product counts positive).
    static float SignedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis) {
        return Angle(from, to) * Sign(glm::dot(axis, glm::cross(from, to)));
    }
};

}  // namespace Engine
