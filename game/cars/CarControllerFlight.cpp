// CarController: air time, landing, falling out and respawn.
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/scene/Rigidbody.h"
#include "game/camera/CameraManager.h"
#include "game/cars/CarController.h"
#include "game/cars/CarFxController.h"
#include "game/cars/CarSkinController.h"
#include "game/cars/PositionController.h"
#include "game/core/Constants.h"
#include "game/core/Managers.h"
#include "game/score/ScoreManager.h"
#include "game/services/VibroManager.h"
#include "game/track/TrackManager.h"

namespace GamePlay::Cars {

using Engine::Mathf;

namespace {
/// Still on the road half a second after a big jump: a good landing.
Engine::Routine CheckGoodLanding(Engine::Handle<CarController> car) {
    co_await Engine::Wait(0.5f);
    // The handle is tested again because the car may have been destroyed during the wait. A car
    // that bounced off the road by then gets no event.
    if (car && car->isGrounded()) {
        car->OnGoodLanding.Invoke();
    }
}
}  // namespace

// The first call of a flight records its start and decides between a twist and a levelling flight;
// later calls only carry that on. OnStartFly runs before isFlying is set, so the callback still
// sees it false.
void CarController::Flying() {
    Engine::Rigidbody* rb = Body();
    if (!flight.isFlying) {
        const glm::vec3 w =
            rb ? GetTransform().InverseTransformDirection(rb->AngularVelocity()) : glm::vec3(0);
        // The spin is turned into the car's own axes so that z is pure roll, whichever way the car
        // is heading.
        flight.isTwist = std::abs(w.z) > 1.3f;
        if (flight.isTwist) {
            flight.zSign = Mathf::Sign(w.z);
        }
        flight.startFlyingTime = Engine::Time::time();
        flight.startFlyingY = GetTransform().Position().y;
        if (OnStartFly) {
            OnStartFly();
        }
        flight.isFlying = true;
    }
    if (rb) {
        rb->SetAngularVelocity(Mathf::Lerp(rb->AngularVelocity(), glm::vec3(0), 5.0f * Step()));
    }
    carRotation.y = driftAngle;
    if (flight.isTwist) {
        // The roll rate is four times the angle from upright, capped at 80 degrees: 20 degrees
        // turns at 80 per second, and 80 or more at 320. It therefore speeds up when leaning over
        // and eases off as the roll comes round to upright again, where it settles.
        carRotation.z +=
            std::min(std::abs(Mathf::DeltaAngle(carRotation.z, 0)), 80.0f) * flight.zSign * Step() * 4.0f;
    } else {
        carRotation.z = Mathf::LerpAngle(carRotation.z, 0, 2.0f * Step());
    }
    carRotation.x = Mathf::LerpAngle(carRotation.x, 0, 3.0f * Step());
    ApplyRotation();
    DriveHorizontal();
}

// A big jump needs both over a second in the air and more than 15 units between take-off and
// landing height, up or down. A long jump onto level road does not count, however high it went.
// OnLanding is called in either case.
void CarController::Landing() {
    if (isPlayer && Engine::Time::time() - flight.startFlyingTime > 1.0f &&
        std::abs(GetTransform().Position().y - flight.startFlyingY) > 15.0f) {
        if (auto* vibro = Core::Managers::Vibro()) {
            vibro->TriggerMediumImpact();
        }
        StartRoutine(CheckGoodLanding(this));
    }
    if (OnLanding) {
        OnLanding();
    }
}

void CarController::CheckLosing() {
    // With the finish at height 0, the car is lost below -5. isLose makes this happen once per
    // fall.
    if (!(GetTransform().Position().y < finish.finishPos.y - 5.0f && !isLose)) {
        return;
    }
    isLose = true;
    isActive = false;
    // A finished car is not lost again: the jump finish ends its game in OnFinishFall, and the
    // rest is skipped.
    if (isFinished) {
        OnFinishFall();
        return;
    }
    if (isPlayer) {
        ScoreManager* score = Core::Managers::Score();
        if (score) {
            // Set before CanRespawn is asked, so the score manager has the checkpoint whether or
            // not a respawn follows.
            score->lastCheckpoint = lastCheckpoint;
        }
        if (Core::Constants::AUTO_RESPAWN && score && score->CanRespawn()) {
            Respawn();
        } else {
            OnFell.Invoke();
            if (auto* vibro = Core::Managers::Vibro()) {
                vibro->TriggerFailure();
            }
            OnLost.Invoke(0);
            if (auto* cam = Core::Managers::Cam()) {
                cam->ToDeadVCAM(1.5f);
            }
        }
    } else {
        OnFell.Invoke();
        if (OnEndGame) {
            OnEndGame(true);
        }
    }
    if (RaceData()) {
        RaceData()->OnEndGame();
    }
}

// A floor for cars that keep dropping. A car CheckLosing already reported is only stopped, not
// reported twice.
void CarController::UpdateFalling() {
    if (!(GetTransform().Position().y < -350.0f)) {
        return;
    }
    if (!isLose) {
        isLose = true;
        isActive = false;
        if (OnEndGame) {
            OnEndGame(true);
        }
        OnLost.Invoke(id);
    }
    if (Engine::Rigidbody* rb = Body()) {
        rb->SetKinematic(true);
        const glm::vec3 p = GetTransform().Position();
        // Set just above the -350 limit, so the next call returns early; being kinematic, the body
        // no longer falls.
        rb->SetPosition({p.x, -348.0f, p.z});
    }
}

void CarController::Respawn() {
    Track::TrackManager* track = RaceTrack();
    if (!track) {
        return;
    }
    const auto start = track->GetStartPosition(0, lastCheckpoint, true, true);
    // This point only aims the respawn camera. The car itself is placed by SetDefaultParams.
    const glm::vec3 target = start[0] + start[1] * 2.0f;
    if (auto* cam = Core::Managers::Cam()) {
        cam->ToDeadVCAM(0.8f);
    }
    if (ScoreManager* score = Core::Managers::Score()) {
        score->OnRespawn();
    }
    OnRespawning.Invoke();
    StartRoutine(PlaceCarAtCheckpoint(target));
}

// Runs for three seconds: one on the fall, 1.5 with the camera moving to the checkpoint, then the
// car is reset and started, and half a second later the race view returns.
Engine::Routine CarController::PlaceCarAtCheckpoint(glm::vec3 target) {
    co_await Engine::Wait(1.0f);
    OnRespawnStarts.Invoke();
    if (auto* cam = Core::Managers::Cam()) {
        cam->ToRespawnVCAM(target);
    }
    OnRespawn.Invoke();
    co_await Engine::Wait(1.5f);
    // The reset comes before StartRace, which would otherwise start a car still in its lost state.
    // Skin and effects are initialised in between, on the car already parked.
    SetDefaultParams(true, 0.02f, 1.0f);
    if (CarSkin()) {
        CarSkin()->Init();
    }
    if (FX()) {
        FX()->Init();
    }
    StartRace();
    co_await Engine::Wait(0.5f);
    if (auto* cam = Core::Managers::Cam()) {
        cam->ToRaceVCAM(1.8f);
    }
}

}  // namespace GamePlay::Cars
