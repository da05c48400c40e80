#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace Engine {

/// The body of a virtual camera: keeps it at an offset from its follow target and closes the gap that
/// the target's motion opens with per-axis damping, so the camera trails instead of being welded on.
class FollowOffsetBody : public Component {
public:
    enum class Binding {
        World,          ///< offset and damping along the world axes
        TargetHeading,  ///< x right, y up, z along the target's heading (its forward, flattened)
    };

    Binding binding = Binding::TargetHeading;
    /// Camera position relative to the target in the binding frame, world units.
    glm::vec3 followOffset{0.0f, 5.0f, -10.0f};
    /// Seconds to close nearly all (99 %) of a gap along x, y and z of the binding frame; 0 sticks rigidly.
    glm::vec3 damping{1.0f, 1.0f, 1.0f};
    /// Seconds to turn nearly all the way to the target's heading (TargetHeading only); 0 turns at once.
    float yawDamping = 0.0f;

    /// The camera position for a target at `targetPosition` facing `targetForward`, `dt` seconds after
    /// the previous call. The first call after Snap places the camera exactly at the offset.
    glm::vec3 Solve(const glm::vec3& targetPosition, const glm::vec3& targetForward, float dt);
    /// Forgets the damped state.
    void Snap() { placed_ = false; }
    /// Heading of the binding frame in degrees (0 in the world binding).
    float Heading() const { return heading_; }

    /// The share of a gap that `damping` seconds of damping close in `seconds`: 1 without damping.
    static float DampFraction(float damping, float seconds);

    void OnEnable() override { Snap(); }

private:
    float TargetHeading(const glm::vec3& targetForward) const;

    glm::vec3 position_{0.0f};
    float heading_ = 0.0f;
    bool placed_ = false;
};

}  // namespace Engine
