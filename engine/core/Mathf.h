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
    /// Angle from `from` to `to`, signed by the turn about `axis` (a zero cross product counts positive).
    static float SignedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis) {
        return Angle(from, to) * Sign(glm::dot(axis, glm::cross(from, to)));
    }
};

}  // namespace Engine
