#include "game/input/AutopilotDriver.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/cars/CarController.h"
#include "game/core/Constants.h"
#include "game/track/TrackManager.h"
#include "game/track/TrackSplines.h"
#include "game/ui/misc/FinishBoostScaleController.h"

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

void AutopilotDriver::Update() {
    UI::Misc::FinishBoostScaleController* gauge = UI::Misc::FinishBoostScaleController::Current();
    if (!gauge || !gauge->isActive) {
        gaugeFreezeTime_ = -1;
        return;
    }
    const float now = Engine::Time::time();
    if (gaugeFreezeTime_ < 0) {
        // The car fixes the boost this long after the gauge appears.
        gaugeFreezeTime_ = now + 0.2f * Core::Constants::FINISH_SLOWMO_DURATION;
        finishTaps_ = 0;
    }
    // One tap a frame, the last one in the final frame before the freeze.
    const int left = Core::Constants::AUTOPILOT_FINISH_TAPS - finishTaps_;
    if (left > 0 && gaugeFreezeTime_ - now < static_cast<float>(left) * Engine::Time::deltaTime()) {
        gauge->AddScale();
        finishTaps_ += 1;
    }
}

}  // namespace GamePlay::Input
