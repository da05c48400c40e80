#pragma once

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

    void Reset() {
        targetAngle = 0;
        TargetPoint = Track::TrackPointData();
    }
    /// Picks the next target point from the car's position and direction of motion.
    void UpdateTarget(const glm::vec3& carPos, const glm::vec3& velocityDirection,
                      const Track::TrackSplines& track, bool canShortcut);
    /// Eases `targetAngle` towards the target's direction and returns it.
    float Steer(const glm::vec3& carPos, const glm::vec3& velocityDirection);
};

}  // namespace GamePlay::Cars
