#include "engine/camera/CameraState.h"

#include <algorithm>

namespace Engine {

CameraState CameraState::Mix(const CameraState& from, const CameraState& to, float weight) {
    const float w = std::clamp(weight, 0.0f, 1.0f);
    return {glm::mix(from.position, to.position, w), glm::slerp(from.rotation, to.rotation, w),
            from.fieldOfView + (to.fieldOfView - from.fieldOfView) * w};
}

}  // namespace Engine
