// CarController: the jump finish, from the boost lanes to the car at rest on the score blocks.
#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/scene/Collider.h"
#include "engine/scene/PhysicsScene.h"
#include "engine/scene/Rigidbody.h"
#include "game/camera/CameraManager.h"
#include "game/cars/CarController.h"
#include "game/cars/PositionController.h"
#include "game/core/ABTesting.h"
#include "game/core/Constants.h"
#include "game/core/Managers.h"
#include "game/services/VibroManager.h"
#include "game/track/FinishPartController.h"
#include "game/track/TrackManager.h"
#include "game/track/objects/FinishBoostRamp.h"
#include "game/track/objects/FinishScaleBlockController.h"

namespace GamePlay::Cars {

using Engine::Mathf;

namespace {

constexpr float FINISH_GRAVITY = 300.0f;
constexpr float MIN_BOOSTED_SPEED = 4.5f;
constexpr float LANE_SPEED_GAIN = 0.1f;
constexpr float GAUGE_BOOST_SHARE = 0.63f;
constexpr float BASE_BOOST = 0.37f;
constexpr float LINE_BOOST_OFFSET = 1.5f;
constexpr float BOOST_DECAY = 0.005f;
constexpr float RAMP_IMPULSE = 120.0f;
constexpr float LANDING_DRAG = 0.19f;
constexpr float LANDING_TURN = 17.0f;
constexpr float REST_SPEED = 0.1f;
// Deceleration of the landed car on the ground, units/s². The car's colliders have no friction (the
// driving model sets the velocity itself), so without it the drag alone would take half a minute to
// stop the car.
constexpr float LANDED_GRIP = 4.0f;
// On the boost road the car is held this far inside the outer lanes' edges (about its half width
// plus a little), so a car that reached the lanes at the very edge does not run along, or up, the
// side border; the excess is taken back at this rate per second.
constexpr float LANE_EDGE_MARGIN = 2.0f;
constexpr float LANE_RETURN_RATE = 5.0f;

// Opponents finish on their own line before the lanes, so in a multiplayer race the player wins the
// jump finish only by being first across, as on the platform finish.
bool IsJumpFinishWin(const CarController& car) {
    if (!car.isMultiplayerRace()) {
        return true;
    }
    const PositionController* place = car.RaceData();
    return place && place->finishPlace == 1;
}

}  // namespace

void CarController::OnFinish_Jump() {
    finish.finishBoostScale = 1;
    gravityPower = FINISH_GRAVITY;
    isFinished = true;
    if (auto* vibro = Core::Managers::Vibro()) {
        vibro->TriggerLightImpact();
    }
    OnReachedFinish.Invoke(0);
    StartRoutine(StartFinishBoost());
}

Engine::Routine CarController::StartFinishBoost() {
    const float d = Core::Constants::FINISH_SLOWMO_DURATION;
    co_await Engine::Wait(0.2f * d);
    const TrackObjects::FinishBoostRamp* ramp = finish.FinishBoost.Get();
    const int boostLineScale =
        ramp ? ramp->GetBoostScale(GetTransform().Position().x - finish.finishPos.x) : 1;
    OnFinishLaneFixed.Invoke(boostLineScale);
    co_await Engine::Wait(0.3f * d);
    finish.isFinishLanded = false;
    flight.isFlying = false;
    finish.isFinishBoost = true;
    ApplyFinishBoost(boostLineScale, TakeFinishGaugeLevel ? TakeFinishGaugeLevel() : 0.0f);
    if (auto* vibro = Core::Managers::Vibro()) {
        if (speedBoostScale > 0.75f) {
            vibro->TriggerSuccess();
        } else {
            vibro->TriggerHeavyImpact();
        }
    }
}

void CarController::ApplyFinishBoost(int boostLineScale, float gaugeLevel) {
    maxCarSpeed = std::clamp(maxCarSpeed + static_cast<float>(boostLineScale) * LANE_SPEED_GAIN,
                             MIN_BOOSTED_SPEED, speedLimit);
    speedBoostScale = gaugeLevel * GAUGE_BOOST_SHARE + BASE_BOOST;
    finish.finishBoostScale = static_cast<float>(boostLineScale) + LINE_BOOST_OFFSET;
    finish.finishTotalBoostScale = speedBoostScale * finish.finishBoostScale + 0.1f;
    OnFinishBoostFixed.Invoke(boostLineScale, gaugeLevel);
}

void CarController::UpdateFinish() {
    Engine::Rigidbody* rb = Body();
    const glm::vec3 v = rb ? rb->Velocity() : glm::vec3(0);
    speed = std::clamp(speed + finish.finishBoostScale * accelerationPower * (1 + speedBoostScale), 0.0f,
                       maxCarSpeed + maxSpeedBoost * speedBoostScale * finish.finishBoostScale);
    speedBoostScale = std::clamp(speedBoostScale - BOOST_DECAY, 0.0f, 1.0f);
    if (auto* cam = Core::Managers::Cam(); cam && finish.isFinishBoost) {
        cam->SetFinishFOV(speedBoostScale * (finish.finishBoostScale * 0.09f + 0.1f));
    }
    float turnRate = 2;
    if (!flight.isFlying) {
        finish.finishTargetDriftAngle = 0;
        if (rb) {
            rb->SetVelocity({BoostRoadSideways(), v.y, speed * speed});
        }
    } else {
        if (!finish.isFinishLanded) {
            if (rb) {
                rb->SetVelocity({Mathf::Lerp(v.x, 0.0f, 0.02f), v.y, v.z});
            }
        } else {
            turnRate = 0.85f;
            if (rb && isGrounded_) {
                ApplyLandedGrip(*rb);
            }
        }
        if (rb && glm::length(rb->Velocity()) < REST_SPEED) {
            OnFinishRest();
        }
    }
    if (rb) {
        rb->SetAngularVelocity(Mathf::Lerp(rb->AngularVelocity(), glm::vec3(0), 5.0f * Step()));
    }
    movingAngle = 0;
    carRotation.y = Mathf::LerpAngle(carRotation.y, finish.finishTargetDriftAngle, turnRate * Step());
    driftAngle = carRotation.y;
    ApplyRotation();
}

float CarController::BoostRoadSideways() const {
    const TrackObjects::FinishBoostRamp* ramp = finish.FinishBoost.Get();
    if (!ramp) {
        return 0;
    }
    const float offset = GetTransform().Position().x - finish.finishPos.x;
    const float limit = ramp->deltaX * 1.5f - LANE_EDGE_MARGIN;
    return (std::clamp(offset, -limit, limit) - offset) * LANE_RETURN_RATE;
}

void CarController::ApplyLandedGrip(Engine::Rigidbody& rb) {
    const glm::vec3 v = rb.Velocity();
    const glm::vec2 horizontal(v.x, v.z);
    const float speedNow = glm::length(horizontal);
    if (speedNow <= 0) {
        return;
    }
    const glm::vec2 slowed = horizontal * (std::max(speedNow - LANDED_GRIP * Step(), 0.0f) / speedNow);
    rb.SetVelocity({slowed.x, v.y, slowed.y});
}

void CarController::OnFinishRamp(const Engine::ContactInfo& contact) {
    if (flight.isFlying) {
        return;
    }
    flight.isFlying = true;
    if (Engine::Rigidbody* rb = Body()) {
        rb->AddImpulse(contact.other->GetTransform().Forward() * finish.finishTotalBoostScale * RAMP_IMPULSE);
    }
    if (auto* vibro = isPlayer ? Core::Managers::Vibro() : nullptr) {
        vibro->TriggerHeavyImpact();
    }
}

void CarController::OnFinishRoad() {
    if (finish.isFinishLanded) {
        return;
    }
    if (!flight.isFlying) {
        // A car that came into the finish in the air can clear the ramp without touching it; once its
        // boost is fixed, reaching the landing road still ends its run there.
        if (!finish.isFinishBoost) {
            return;
        }
        flight.isFlying = true;
    }
    if (isPlayer) {
        if (auto* vibro = Core::Managers::Vibro()) {
            vibro->TriggerMediumImpact();
        }
        if (auto* cam = Core::Managers::Cam()) {
            cam->ToFinishLandingVCAM();
        }
    }
    finish.isFinishLanded = true;
    if (Engine::Rigidbody* rb = Body()) {
        rb->drag = LANDING_DRAG;
    }
    finish.finishTargetDriftAngle = Mathf::Sign(finish.finishPos.x - GetTransform().Position().x) *
                                    finish.finishTotalBoostScale * LANDING_TURN;
}

void CarController::OnFinishRest() {
    isActive = false;
    const glm::vec3 p = GetTransform().Position();
    float z = p.z;
    Engine::SceneObject* resting = finish.CurrentFinishBonusBlock.Get();
    auto* block = resting ? resting->GetComponent<TrackObjects::FinishScaleBlockController>() : nullptr;
    // Resting short of the first block pays nothing and shows the result where the car stands.
    if (block) {
        z = std::min(z, block->AnimateBlock());
        OnRestOnBlock.Invoke(block->id);
    } else {
        Engine::Log::Write("Jump finish: the car stopped before the score blocks");
    }
    finish.finishResultPos = {finish.finishPos.x, p.y, z};
    if (Track::TrackManager* track = RaceTrack()) {
        if (Track::FinishPartController* finish = track->FinishPart()) {
            finish->CleanBonusWallBlocks();
        }
    }
    OnJumpFinishOver.Invoke(IsJumpFinishWin(*this));
    if (auto* cam = Core::Managers::Cam()) {
        cam->ToResultVCAM(finish.finishResultPos);
    }
}

void CarController::OnFinishFall() {
    if (!isPlayer || !Core::ABTesting::END_LEVEL_JUMP) {
        return;
    }
    Engine::Log::Write("Jump finish: the car fell off the finish");
    if (auto* cam = Core::Managers::Cam()) {
        cam->ToDeadVCAM(1.5f);
    }
    OnJumpFinishOver.Invoke(IsJumpFinishWin(*this));
}

}  // namespace GamePlay::Cars
