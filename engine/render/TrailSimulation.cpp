/*
 * Keeps a trail's points in order of age, oldest first. Each Step handles a clear, then expiry,
 * then emission, so old points go on vanishing while emission is paused. A pause, a clear or an
 * emptied list makes the next point start a new, unjoined stretch.
 */
#include "engine/render/TrailSimulation.h"

#include <glm/geometric.hpp>

#include "engine/scene/TrailRenderer.h"

namespace Engine {

TrailSimulation::TrailSimulation() {
    points_.reserve(MAX_POINTS);
}

namespace {

// When `up` and `along` are parallel or either is zero, the cross product has no direction, so the
// x axis stands in.
glm::vec3 SideOf(const glm::vec3& up, const glm::vec3& along) {
    const glm::vec3 side = glm::cross(up, along);
    const float length = glm::length(side);
    return length > 1e-6f ? side / length : glm::vec3(1, 0, 0);
}

}  // namespace

void TrailSimulation::Step(const TrailRenderer& trail, const glm::vec3& position, const glm::vec3& forward,
                           const glm::vec3& up, float now) {
    if (trail.ClearCount() != clears_) {
        clears_ = trail.ClearCount();
        points_.clear();
        wasEmitting_ = false;
    }
    std::erase_if(points_, [&](const TrailPoint& p) { return now - p.time > trail.time; });
    const bool emitting = trail.emitting && trail.IsActiveAndEnabled();
    if (!emitting) {
        wasEmitting_ = false;
        return;
    }
    const bool joined = wasEmitting_ && !points_.empty();
    wasEmitting_ = true;
    if (!joined) {
        points_.push_back({position, SideOf(up, forward), now, false});
        return;
    }
    TrailPoint& last = points_.back();
    if (glm::distance(last.position, position) < MIN_SPACING) {
        return;
    }
    const glm::vec3 side = SideOf(up, position - last.position);
    // A stretch's first point was laid across the facing direction; now that the motion is known,
    // it is turned to match.
    if (!last.joined) {
        last.side = side;
    }
    // Dropping the oldest point first keeps the list within the capacity reserved at construction.
    if (points_.size() == MAX_POINTS) {
        points_.erase(points_.begin());
    }
    points_.push_back({position, side, now, true});
}

}  // namespace Engine
