#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace Engine {

class TrailRenderer;

/// One point of a ribbon: where the object was, the ribbon's sideways axis there (across the direction
/// of motion, in the object's ground plane) and when (scaled seconds).
struct TrailPoint {
    glm::vec3 position{0.0f};
    glm::vec3 side{1, 0, 0};
    float time = 0.0f;
    /// False for the first point after a pause in emission: no ribbon joins it to the point before.
    bool joined = false;
};

/// The ribbon a TrailRenderer leaves behind its object, kept on the CPU: a point each time the object
/// moved MIN_SPACING while emitting, each point fading out over the trail's time.
class TrailSimulation {
public:
    static constexpr size_t MAX_POINTS = 256;
    /// World units the object moves between two points.
    static constexpr float MIN_SPACING = 0.3f;

    TrailSimulation();

    /// Takes the object's position and axes at `now` (scaled seconds): forgets everything after a Clear()
    /// of the trail, drops points older than the trail's time, adds a point when due. The ribbon lies
    /// across the way the object moved, not the way it faces, so a drifting car leaves a clean mark.
    void Step(const TrailRenderer& trail, const glm::vec3& position, const glm::vec3& forward,
              const glm::vec3& up, float now);
    const std::vector<TrailPoint>& Points() const { return points_; }

private:
    std::vector<TrailPoint> points_;
    uint64_t clears_ = 0;
    bool wasEmitting_ = false;
};

}  // namespace Engine
