/*
 * Drives a setter along a list of points as progress runs from 0 to 1. `Begin` has to come before
 * `Apply`: it puts the getter's position in front of the points and, for constant speed, builds
 * the length table. `Apply` then maps progress to a segment and a parameter inside it, evaluates
 * the curve there and may report a direction taken from a second nearby position. With a getter
 * set, a repeated `Begin` inserts another start point.
 */
#include "engine/tween/PathTrack.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace Engine {

PathTrack::PathTrack(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
                     std::vector<glm::vec3> points, PathOptions options)
    : getter_(std::move(getter)),
      setter_(std::move(setter)),
      points_(std::move(points)),
      options_(std::move(options)) {
    // `SegmentParameter` and `MeasureLength` divide by the resolution, so it must not be 0.
    options_.resolution = std::max(options_.resolution, 1);
    // Room for the start point and the length table now, so that starting the tween allocates nothing.
    points_.reserve(points_.size() + 1);
    lengths_.reserve(points_.capacity() * static_cast<size_t>(options_.resolution) + 1);
}

void PathTrack::Begin() {
    if (getter_) {
        // Inserted before measuring, because the table's indices have to match the final segments.
        points_.insert(points_.begin(), getter_());
    }
    if (options_.constantSpeed) {
        MeasureLength();
    }
}

void PathTrack::Apply(float t) {
    if (points_.empty() || !setter_) {
        return;
    }
    const glm::vec3 position = PositionAt(t);
    setter_(position);
    if (!options_.direction || points_.size() < 2) {
        return;
    }
    // Near the end there is nothing ahead, so look back instead.
    const float ahead = std::max(options_.lookAhead, 1e-4f);
    // With t = 0.995 and a look-ahead of 0.01, the step runs from 0.985 to 0.995. Both branches
    // subtract the earlier position from the later, so the direction stays forward.
    const glm::vec3 delta =
        t + ahead <= 1.0f ? PositionAt(t + ahead) - position : position - PositionAt(t - ahead);
    // Steps shorter than about 1e-6, as between coinciding points, cannot be normalized reliably;
    // the callback is then not called.
    if (glm::dot(delta, delta) > 1e-12f) {
        options_.direction(glm::normalize(delta));
    }
}

glm::vec3 PathTrack::PositionAt(float t) const {
    if (points_.size() < 2) {
        return points_.empty() ? glm::vec3(0.0f) : points_.front();
    }
    size_t segment = 0;
    const float s = SegmentParameter(std::clamp(t, 0.0f, 1.0f), segment);
    return SegmentPoint(segment, s);
}

float PathTrack::SegmentParameter(float t, size_t& segment) const {
    const size_t segments = points_.size() - 1;
    const size_t samples = lengths_.size() > 1 ? lengths_.size() - 1 : 0;
    // Without a table, or with a path of zero length, segments share the time equally: three
    // segments at t = 0.5 give segment 1, s = 0.5. At t = 1 the clamp picks the last segment with
    // s = 1.
    if (samples == 0 || lengths_.back() <= 0.0f) {
        const float position = t * static_cast<float>(segments);
        segment = std::min(static_cast<size_t>(position), segments - 1);
        return position - static_cast<float>(segment);
    }
    const float distance = t * lengths_.back();
    // At t = 1 the search runs off the end, and the clamp to `samples - 1` brings it back to the
    // last interval.
    const auto upper = std::upper_bound(lengths_.begin(), lengths_.end(), distance);
    const size_t sample =
        std::min(static_cast<size_t>(std::max<ptrdiff_t>(upper - lengths_.begin() - 1, 0)), samples - 1);
    const float span = lengths_[sample + 1] - lengths_[sample];
    const float within = span > 0.0f ? (distance - lengths_[sample]) / span : 0.0f;
    const auto resolution = static_cast<size_t>(options_.resolution);
    // With resolution 10, sample 23 and `within` 0.5 give segment 2 and s = (3 + 0.5) / 10 = 0.35.
    segment = sample / resolution;
    return (static_cast<float>(sample % resolution) + within) / static_cast<float>(resolution);
}

glm::vec3 PathTrack::SegmentPoint(size_t segment, float s) const {
    // Signed, since the first segment asks for point -1.
    const auto i = static_cast<ptrdiff_t>(segment);
    const glm::vec3 p1 = ControlPoint(i);
    const glm::vec3 p2 = ControlPoint(i + 1);
    if (options_.interpolation == PathInterpolation::Linear) {
        return p1 + (p2 - p1) * s;
    }
    const glm::vec3 p0 = ControlPoint(i - 1);
    const glm::vec3 p3 = ControlPoint(i + 2);
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Uniform Catmull-Rom: s = 0 gives p1 and s = 1 gives p2, so neighbouring segments join.
    return 0.5f * (2.0f * p1 + (p2 - p0) * s + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * s2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * s3);
}

glm::vec3 PathTrack::ControlPoint(ptrdiff_t i) const {
    const auto last = static_cast<ptrdiff_t>(points_.size()) - 1;
    // Mirrored phantom points beyond the ends keep the curve's end tangents along the end segments.
    if (i < 0) {
        // Needs at least two points, which callers check before evaluating a segment.
        return 2.0f * points_[0] - points_[1];
    }
    if (i > last) {
        return 2.0f * points_[last] - points_[last - 1];
    }
    return points_[static_cast<size_t>(i)];
}

void PathTrack::MeasureLength() {
    lengths_.clear();
    if (points_.size() < 2) {
        return;
    }
    const auto resolution = static_cast<size_t>(options_.resolution);
    const size_t segments = points_.size() - 1;
    lengths_.reserve(segments * resolution + 1);
    lengths_.push_back(0.0f);
    glm::vec3 previous = points_.front();
    for (size_t segment = 0; segment < segments; ++segment) {
        for (size_t k = 1; k <= resolution; ++k) {
            const glm::vec3 p = SegmentPoint(segment, static_cast<float>(k) / static_cast<float>(resolution));
            // Adds straight chords, so the running total never decreases, as the binary search
            // requires; a higher resolution follows bends more closely.
            lengths_.push_back(lengths_.back() + glm::length(p - previous));
            previous = p;
        }
    }
}

}  // namespace Engine
