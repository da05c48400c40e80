/*
 * Turns a target's position and facing into a trailing camera position. Solve first turns the
 * stored heading towards the wanted one, builds level axes from it, then closes the gap to the
 * offset point separately along each axis. Heading and position carry over between calls, so each
 * result depends on the earlier ones until Snap makes the next call land exactly.
 */
#include "engine/camera/FollowOffsetBody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"

namespace Engine {
namespace {

// Damping closes all but 1 % of a gap in its time: ln(100).
constexpr float kResidualLog = 4.60517f;

struct Frame {
    glm::vec3 right;
    glm::vec3 up;
    glm::vec3 forward;
};

// Heading 0 gives forward +z and right +x; 90 gives forward +x and right -z.
Frame HeadingFrame(float degrees) {
    const float h = glm::radians(degrees);
    const glm::vec3 forward{std::sin(h), 0.0f, std::cos(h)};
    return {{forward.z, 0.0f, -forward.x}, {0.0f, 1.0f, 0.0f}, forward};
}

}  // namespace

float FollowOffsetBody::DampFraction(float damping, float seconds) {
    if (damping <= 0.0f) {
        return 1.0f;
    }
    // Exponential decay gives the same total however a span is split into frames: with damping 1,
    // half a second closes 90 %, and two such steps close 99 %.
    return 1.0f - std::exp(-kResidualLog * std::max(seconds, 0.0f) / damping);
}

float FollowOffsetBody::TargetHeading(const glm::vec3& targetForward) const {
    if (binding == Binding::World) {
        return 0.0f;
    }
    // A target pointing straight up or down has no heading; keep the last one.
    if (targetForward.x * targetForward.x + targetForward.z * targetForward.z < 1e-6f) {
        return heading_;
    }
    return glm::degrees(std::atan2(targetForward.x, targetForward.z));
}

glm::vec3 FollowOffsetBody::Solve(const glm::vec3& targetPosition, const glm::vec3& targetForward, float dt) {
    const float wanted = TargetHeading(targetForward);
    if (!placed_) {
        heading_ = wanted;
    } else {
        // DeltaAngle takes the shorter way round, so 350 to 10 turns by +20 and heading_ may run
        // past 360.
        heading_ += Mathf::DeltaAngle(heading_, wanted) * DampFraction(yawDamping, dt);
    }
    const Frame frame = HeadingFrame(heading_);
    const glm::vec3 desired = targetPosition + frame.right * followOffset.x + frame.up * followOffset.y +
                              frame.forward * followOffset.z;
    if (!placed_) {
        position_ = desired;
        placed_ = true;
        return position_;
    }
    const glm::vec3 gap = desired - position_;
    position_ += frame.right * (glm::dot(gap, frame.right) * DampFraction(damping.x, dt)) +
                 frame.up * (glm::dot(gap, frame.up) * DampFraction(damping.y, dt)) +
                 frame.forward * (glm::dot(gap, frame.forward) * DampFraction(damping.z, dt));
    return position_;
}

}  // namespace Engine
