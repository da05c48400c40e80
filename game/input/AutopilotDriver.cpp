#include "game/input/AutopilotDriver.h"

#include <cstdlib>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "game/cars/CarController.h"
#include "game/core/Constants.h"
#include "game/track/TrackManager.h"
#include "game/track/TrackSplines.h"

namespace GamePlay::Input {

namespace {

// Targets of one shortcut found from neighbouring spots lie within this many track points.
constexpr int SAME_SHORTCUT_POINTS = 10;

}  // namespace

void AutopilotDriver::Awake() {
    car_ = GetComponent<Cars::CarController>();
}

void AutopilotDriver::FixedUpdate() {
    Cars::CarController* car = car_.Get();
    const Track::TrackManager* track = Track::TrackManager::Current();
    if (!car || !track || !track->TrackSpline()) {
        return;
    }
    const bool driving = car->isActive && !car->isFinished;
    if (driving && !wasActive_) {
        // A new race or a respawn: start looking for targets from the car's own place.
        steering.Reset();
        decidedShortcut_ = -1;
    }
    wasActive_ = driving;
    if (!driving) {
        return;
    }
    if (wasFlying_ && !car->isFlying) {
        steering.OnLanded();
    }
    wasFlying_ = car->isFlying;
    const glm::vec3 position = GetTransform().Position();
    if (car->isFlying || !TryShortcut(position, car->velocityDirection, *track->TrackSpline())) {
        steering.UpdateTarget(position, car->velocityDirection, *track->TrackSpline(), false);
    }
    car->OnSteeringWheel(steering.Steer(position, car->velocityDirection), false);
}

bool AutopilotDriver::TryShortcut(const glm::vec3& position, const glm::vec3& direction,
                                  const Track::TrackSplines& track) {
    Cars::TargetSteering offer = steering;
    offer.UpdateTarget(position, direction, track, true);
    if (!offer.TargetPoint.useShortcut) {
        return false;
    }
    const bool decided = decidedShortcut_ >= 0 &&
                         std::abs(offer.TargetPoint.pointId - decidedShortcut_) <= SAME_SHORTCUT_POINTS;
    if (decided) {
        return false;
    }
    decidedShortcut_ = offer.TargetPoint.pointId;
    const float chance = Core::Constants::AUTOPILOT_SHORTCUT_CHANCE;
    const bool take = chance >= 1.0f || Engine::Random::Range(0.0f, 1.0f) < chance;
    if (!take) {
        return false;
    }
    steering = offer;
    return true;
}

}  // namespace GamePlay::Input
