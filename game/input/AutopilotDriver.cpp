#include "game/input/AutopilotDriver.h"

#include <cstdlib>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/cars/CarController.h"
#include "game/core/Constants.h"
#include "game/core/Managers.h"
#include "game/input/PlayerInputManager.h"
#include "game/race/WorldManager.h"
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
    const WorldManager* world = Core::Managers::World();
    const Track::TrackManager* track = world ? world->Track.Get() : nullptr;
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
    if (wasFlying_ && !car->flight.isFlying) {
        steering.OnLanded();
    }
    wasFlying_ = car->flight.isFlying;
    const glm::vec3 position = GetTransform().Position();
    if (car->flight.isFlying || !TryShortcut(position, car->velocityDirection(), *track->TrackSpline())) {
        steering.UpdateTarget(position, car->velocityDirection(), *track->TrackSpline(), false);
    }
    car->OnSteeringWheel(steering.Steer(position, car->velocityDirection()), false);
}

bool AutopilotDriver::TryShortcut(const glm::vec3& position, const glm::vec3& direction,
                                  const Track::TrackSplines& track) {
    // Most of a track has no road below it; ask that cheaply before a full target query.
    if (!track.HasRoadBelow(steering.LookAhead(position, direction), direction)) {
        return false;
    }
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

void AutopilotDriver::Update() {
    PlayerInputManager* input = Core::Managers::Input();
    if (!input || !input->isFinishControlls) {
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
        input->TapFinishGauge();
        finishTaps_ += 1;
    }
}

}  // namespace GamePlay::Input
