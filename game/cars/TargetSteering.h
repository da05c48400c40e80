#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "game/track/TrackPointData.h"

namespace GamePlay::Track {
class TrackSplines;
}

namespace GamePlay::Cars {

/// Steering by target points on the track: look ahead along the direction of motion, pick a track
/// point a few points beyond, and ease the steering towards the angle that points at it.
/// Shared by the opponents' driver and the player's autopilot.
struct TargetSteering {
    /// Degrees off the direction of motion that give full steering.
    float MAX_ANGLE = 57.0f;
    float TARGET_ANGLE_SPEED = 0.015f;
    /// Look-ahead distance along the direction of motion.
    float CAR_DIRECTION_SCALE = 10.0f;
    int TARGET_POINT_SHIFT = 3;
    /// Smoothed steering, -1..1.
    float targetAngle = 0;
    Track::TrackPointData TargetPoint;

    /// Set from taking a shortcut target until the car lands below.
    bool onShortcut = false;

    void Reset() {
        targetAngle = 0;
        TargetPoint = Track::TrackPointData();
        onShortcut = false;
    }
    /// The car touched the ground after a flight. Landed from a shortcut, it picks its target afresh
    /// from where it is, as at a start: the road below may run on past the shortcut's target.
    void OnLanded() {
        if (onShortcut) {
            TargetPoint.pointId = 0;
            onShortcut = false;
        }
    }
    /// The point ahead along the direction of motion that targets are looked for near.
    glm::vec3 LookAhead(const glm::vec3& carPos, const glm::vec3& velocityDirection) const {
        return carPos + velocityDirection * CAR_DIRECTION_SCALE;
    }
    /// Picks the next target point from the car's position and direction of motion. On a shortcut,
    /// a target the car has already passed gives way to the next track point, so a car dropping to
    /// the road below keeps heading along it instead of turning back to a point behind it.
    void UpdateTarget(const glm::vec3& carPos, const glm::vec3& velocityDirection,
                      const Track::TrackSplines& track, bool canShortcut);
    /// Eases `targetAngle` towards the target's direction and returns it.
    float Steer(const glm::vec3& carPos, const glm::vec3& velocityDirection);

private:
    void SkipPassedTargets(const glm::vec3& carPos, const glm::vec3& velocityDirection,
                           const std::vector<glm::vec3>& points);
};

}  // namespace GamePlay::Cars
