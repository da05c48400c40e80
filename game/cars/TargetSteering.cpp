/*
 * Turns a car's position and direction of motion into a steering value from -1 to 1. UpdateTarget
 * must run before Steer, which aims at the stored TargetPoint. The previous pointId and
 * targetAngle carry over between calls, so each car needs its own instance.
 */
#include "game/cars/TargetSteering.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "game/track/TrackSplines.h"

namespace GamePlay::Cars {

void TargetSteering::UpdateTarget(const glm::vec3& carPos, const glm::vec3& velocityDirection,
                                  const Track::TrackSplines& track, bool canShortcut) {
    TargetPoint = track.GetTrackPointData(carPos, LookAhead(carPos, velocityDirection), velocityDirection,
                                          TARGET_POINT_SHIFT, TargetPoint.pointId, canShortcut);
    onShortcut = onShortcut || TargetPoint.useShortcut;
    if (onShortcut) {
        SkipPassedTargets(carPos, velocityDirection, track.TrackPoints);
    }
}

void TargetSteering::SkipPassedTargets(const glm::vec3& carPos, const glm::vec3& velocityDirection,
                                       const std::vector<glm::vec3>& points) {
    const auto passed = [&](int id) {
        const glm::vec3 toPoint = points[id] - carPos;
        // A negative dot product in the ground plane means the point lies behind the motion;
        // height is ignored.
        return toPoint.x * velocityDirection.x + toPoint.z * velocityDirection.z < 0;
    };
    int id = std::clamp(TargetPoint.pointId, 0, static_cast<int>(points.size()) - 1);
    // The last point is kept even when passed, so id stays in range.
    while (id + 1 < static_cast<int>(points.size()) && passed(id)) {
        ++id;
    }
    TargetPoint.pointId = id;
    TargetPoint.position = points[id];
}

float TargetSteering::Steer(const glm::vec3& carPos, const glm::vec3& velocityDirection) {
    glm::vec3 f = TargetPoint.position - carPos;
    f.y = 0;
    glm::vec3 v = velocityDirection;
    v.y = 0;
    const float sign = (f.z * v.x - f.x * v.z) >= 0 ? 1.0f : -1.0f;
    const float a = Engine::Mathf::Angle(f, v) * sign;
    const float c = std::clamp(a / MAX_ANGLE, -1.0f, 1.0f);
    // The further off target, the quicker the easing. With MAX_ANGLE 57, TARGET_ANGLE_SPEED 0.015
    // and targetAngle 0, an angle of 28.5 gives c = 0.5, t = 0.0675 and a new targetAngle of
    // 0.03375.
    const float t = TARGET_ANGLE_SPEED * (std::abs(c) * 2.5f + (std::abs(c - targetAngle) * 4.5f + 1.0f));
    targetAngle += (c - targetAngle) * std::clamp(t, 0.0f, 1.0f);
    return targetAngle;
}

}  // namespace GamePlay::Cars
