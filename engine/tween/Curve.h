#pragma once

#include <span>
#include <vector>

#include <glm/vec2.hpp>

namespace Engine {

/// One key of a `Curve`: the value at a time and the slopes (value per time unit) either side of it.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

/// An animation curve: keyframes joined linearly or by cubic Hermite segments that use the keys'
/// tangents. Used as a custom tween ease and for time-scale curves. Before the first key and after
/// the last the curve holds that key's value; an empty curve is 0 everywhere.
class Curve {
public:
    enum class Interpolation { Linear, Smooth };

    Curve() = default;
    /// Keys may come in any order; they are sorted by time.
    explicit Curve(std::vector<Keyframe> keys, Interpolation interpolation = Interpolation::Smooth);

    /// Keys through (time, value) points joined by straight lines.
    static Curve Linear(std::span<const glm::vec2> points);
    /// Keys through (time, value) points with smooth tangents: the slope between the neighbours
    /// inside, flat at both ends (so two points give an ease-in-out).
    static Curve Smooth(std::span<const glm::vec2> points);

    float Evaluate(float time) const;

    std::span<const Keyframe> Keys() const { return keys_; }
    Interpolation GetInterpolation() const { return interpolation_; }
    /// Time of the first and the last key (0 for an empty curve).
    float StartTime() const;
    float EndTime() const;

private:
    float EvaluateSegment(const Keyframe& a, const Keyframe& b, float time) const;

    std::vector<Keyframe> keys_;
    Interpolation interpolation_ = Interpolation::Smooth;
};

}  // namespace Engine
