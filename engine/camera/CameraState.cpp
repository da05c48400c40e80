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
    // A plain slerp between two upright views tilts the horizon on the way; turn the view direction
    // and blend the roll on its own instead, so upright views stay upright throughout.
    const glm::vec3 forward = glm::slerp(from.rotation, to.rotation, w) * kForward;
    const float rollFrom = Roll(from.rotation);
    const float rollTo = rollFrom + std::remainder(Roll(to.rotation) - rollFrom, 2.0f * glm::pi<float>());
    const float roll = rollFrom + (rollTo - rollFrom) * w;
    return {glm::mix(from.position, to.position, w), LookRotation(forward) * glm::angleAxis(roll, kForward),
            from.fieldOfView + (to.fieldOfView - from.fieldOfView) * w};
}

}  // namespace Engine
