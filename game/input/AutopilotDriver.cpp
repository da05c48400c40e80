#include "game/input/AutopilotDriver.h"

#include "engine/core/SceneObject.h"
#include "game/cars/CarController.h"
#include "game/track/TrackManager.h"
#include "game/track/TrackSplines.h"

namespace GamePlay::Input {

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
    }
    wasActive_ = driving;
    if (!driving) {
        return;
    }
    const glm::vec3 position = GetTransform().Position();
    steering.UpdateTarget(position, car->velocityDirection, *track->TrackSpline(), false);
    car->OnSteeringWheel(steering.Steer(position, car->velocityDirection), false);
}

}  // namespace GamePlay::Input
