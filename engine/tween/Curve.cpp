/*
 * Evaluates keyframes by a binary search for the pair around a time, then blends between those
 * two. The search relies on time order, which the constructor sets up. `Smooth` builds on `Linear`
 * so that its tangents come from neighbours that are already sorted.
 */
#include "engine/tween/Curve.h"

#include <algorithm>

namespace Engine {

Curve::Curve(std::vector<Keyframe> keys, Interpolation interpolation)
    : keys_(std::move(keys)), interpolation_(interpolation) {
    // Stable, so keys that share a time keep their given order and two of them can form a step.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

Curve Curve::Linear(std::span<const glm::vec2> points) {
    std::vector<Keyframe> keys;
    keys.reserve(points.size());
    for (const glm::vec2& p : points) {
        keys.push_back({p.x, p.y});
    }
    return Curve(std::move(keys), Interpolation::Linear);
}

Curve Curve::Smooth(std::span<const glm::vec2> points) {
    Curve curve = Linear(points);
    curve.interpolation_ = Interpolation::Smooth;
    std::vector<Keyframe>& keys = curve.keys_;
    // The end keys are left out and keep zero tangents. Points (0,0), (1,1), (2,4) give the middle
    // key a slope of (4 - 0) / (2 - 0) = 2.
    for (size_t i = 1; i + 1 < keys.size(); ++i) {
        const float span = keys[i + 1].time - keys[i - 1].time;
        const float slope = span > 0.0f ? (keys[i + 1].value - keys[i - 1].value) / span : 0.0f;
        keys[i].inTangent = slope;
        keys[i].outTangent = slope;
    }
    return curve;
}

float Curve::StartTime() const {
    return keys_.empty() ? 0.0f : keys_.front().time;
}
float Curve::EndTime() const {
    return keys_.empty() ? 0.0f : keys_.back().time;
}

float Curve::Evaluate(float time) const {
    if (keys_.empty()) {
        return 0.0f;
    }
    if (time <= keys_.front().time) {
        return keys_.front().value;
    }
    if (time >= keys_.back().time) {
        return keys_.back().value;
    }
    // Finds the first key later than `time`, so at an inner time shared by two keys the later
    // one's value counts.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    return EvaluateSegment(*(next - 1), *next, time);
}

float Curve::EvaluateSegment(const Keyframe& a, const Keyframe& b, float time) const {
    const float span = b.time - a.time;
    if (span <= 0.0f) {
        return b.value;
    }
    const float s = (time - a.time) / span;
    if (interpolation_ == Interpolation::Linear) {
        return a.value + (b.value - a.value) * s;
    }
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Tangents are per time unit but s runs 0..1, so they are scaled by `span`.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace Engine
