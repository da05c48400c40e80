#include "engine/camera/CameraState.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace Engine {
namespace {

constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};

// Roll about the view axis relative to the upright view along the same forward, radians.
float Roll(const glm::quat& rotation) {
    const glm::quat upright = LookRotation(rotation * kForward);
    const glm::vec3 right = glm::inverse(upright) * (rotation * glm::vec3(1.0f, 0.0f, 0.0f));
    return std::atan2(right.y, right.x);
}

}  // namespace

CameraState CameraState::Mix(const CameraState& from, const CameraState& to, float weight) {
    const float w = std::clamp(weight, 0.0f, 1.0f);
    CameraState mixed;
    mixed.position = glm::mix(from.position, to.position, w);
    mixed.fieldOfView = from.fieldOfView + (to.fieldOfView - from.fieldOfView) * w;
    // A plain slerp between two upright views tilts the horizon on the way, and swings a watched
    // target out of a narrow frame; aim at the mixed target or turn the view direction instead.
    glm::vec3 forward = glm::slerp(from.rotation, to.rotation, w) * kForward;
    if (from.hasLookAt && to.hasLookAt) {
        mixed.hasLookAt = true;
        mixed.lookAtPoint = glm::mix(from.lookAtPoint, to.lookAtPoint, w);
        const glm::vec3 aim = mixed.lookAtPoint - mixed.position;
        if (glm::dot(aim, aim) > 1e-6f) {
            forward = aim;
        }
    }
    const float rollFrom = Roll(from.rotation);
    const float rollTo = rollFrom + std::remainder(Roll(to.rotation) - rollFrom, 2.0f * glm::pi<float>());
    mixed.rotation = LookRotation(forward) * glm::angleAxis(rollFrom + (rollTo - rollFrom) * w, kForward);
    return mixed;
}

}  // namespace Engine
