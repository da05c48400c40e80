// CarController: solid contacts, triggers, pickups, track progress and the platform finish.
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/scene/Collider.h"
#include "engine/scene/PhysicsScene.h"
#include "engine/scene/Rigidbody.h"
#include "game/cars/CarController.h"
#include "game/cars/FeverModeController.h"
#include "game/cars/PositionController.h"
#include "game/core/Managers.h"
#include "game/score/ScoreManager.h"
#include "game/services/VibroManager.h"
#include "game/track/TrackManager.h"
#include "game/track/TrackSplines.h"
#include "game/track/objects/CheckpointController.h"
#include "game/track/objects/FinishBoostRamp.h"
#include "game/track/objects/FinishTriggerController.h"
#include "game/track/objects/PerfectDriftZoneController.h"

namespace GamePlay::Cars {

namespace {

// Past the finish line the car floats out with a spin.
constexpr float PLATFORM_FINISH_GRAVITY = 50.0f;
// Low drag in both senses lets the finish spin and the forward drift last, instead of being damped
// within a few steps.
constexpr float PLATFORM_FINISH_ANGULAR_DRAG = 0.01f;
constexpr float PLATFORM_FINISH_DRAG = 0.1f;
constexpr float PLATFORM_FINISH_SPIN = 300.0f;

// Null for an opponent's car, so one null check at the call site covers both an opponent and an
// absent vibration manager.
Services::VibroManager* PlayerVibro(bool isPlayer) {
    return isPlayer ? Core::Managers::Vibro() : nullptr;
}

}  // namespace

// Sorts solid contacts by the other object's tag. Plain road returns first, because ordinary
// driving contact must not vibrate, and a hard block returns because OnHardBlock gives its own,
// heavier impact. Whatever remains, tagged or not, ends in a medium impact for the player.
void CarController::OnContactEnter(const Engine::ContactInfo& contact) {
    if (!contact.other) {
        return;
    }
    const std::string& tag = contact.other->GetSceneObject().Tag();
    if (tag == "road") {
        return;
    }
    if (tag == "hard_block") {
        OnHardBlock(contact);
        return;
    }
    if (tag == "finish_ramp") {
        OnFinishRamp(contact);
    } else if (tag == "finish_road") {
        OnFinishRoad();
    }
    if (auto* vibro = PlayerVibro(isPlayer)) {
        vibro->TriggerMediumImpact();
    }
}

// The cut is taken from the scalar speed, whose square is the velocity, so a hit costs more the
// faster the car goes: 5.0 to 4.73 drops 25 to about 22.4 units/s, while 2.0 to 1.73 drops 4 to
// about 3.
void CarController::OnHardBlock(const Engine::ContactInfo& contact) {
    const glm::vec3 normal = contact.normal;
    speed -= 0.27f;
    if (Engine::Rigidbody* rb = Body()) {
        rb->SetAngularVelocity(glm::vec3(0));
        // The velocity is written before the impulse, since setting it afterwards would wipe out
        // the push. Leaving out the normal's y keeps the push from lifting the car or pressing it
        // down.
        rb->SetVelocity(carVelocity);
        rb->AddImpulse(glm::vec3(normal.x, 0, normal.z) * 250.0f);
    }
    if (auto* vibro = PlayerVibro(isPlayer)) {
        vibro->TriggerHeavyImpact();
    }
}

// An inactive car, such as one that is lost or at rest after the jump finish, passes through
// triggers without effect.
void CarController::OnTriggerEnter(Engine::Collider& other) {
    if (!isActive) {
        return;
    }
    Engine::SceneObject& object = other.GetSceneObject();
    const std::string& tag = object.Tag();
    if (tag == "finish") {
        // Both finish kinds test and set isFinished, so the first one entered decides and a second
        // trigger changes nothing.
        if (!isFinished) {
            OnFinish_Platform();
            if (auto* trigger = object.GetComponent<TrackObjects::FinishTriggerController>()) {
                trigger->OnFinish();
            }
        }
    } else if (tag == "checkpoint") {
        // The controller sits on the trigger's parent. The number it returns is where Respawn
        // later puts the car.
        Engine::SceneObject* gate = object.Parent();
        if (auto* checkpoint = gate ? gate->GetComponent<TrackObjects::CheckpointController>() : nullptr) {
            lastCheckpoint = checkpoint->OnPass();
        }
    } else if (tag == "coin") {
        OnCoinCollect(object);
    } else if (tag == "finish_boost") {
        if (!isFinished) {
            // UpdateFinish drives the car along the boost road only while isFlying is false, so a
            // car arriving in the air has the flag cleared. The ramp is stored before
            // OnFinish_Jump because the routine started there reads it to find the lane.
            flight.isFlying = false;
            finish.FinishBoost = object.GetComponent<TrackObjects::FinishBoostRamp>();
            OnFinish_Jump();
        }
    } else if (tag == "scale_block") {
        // Each block entered replaces the previous one, so the last one entered is what
        // OnFinishRest pays out.
        finish.CurrentFinishBonusBlock = &object;
    } else if (tag == "perfect_drift_zone") {
        // The trigger may be a child of the zone, so the search climbs the parents and stops at
        // the nearest controller. The callback captures this car and must not be called after the
        // car is gone.
        for (Engine::SceneObject* o = &object; o; o = o->Parent()) {
            if (auto* zone = o->GetComponent<TrackObjects::PerfectDriftZoneController>()) {
                zone->OnStartDrifting([this] { OnPerfectDriftComplete(); });
                break;
            }
        }
    }
}

void CarController::OnCoinCollect(Engine::SceneObject& coin) {
    coin.SetActive(false);
    // Ahead along the car's travel: the coins' own forward axis points across the road.
    const glm::vec3 messagePos =
        coin.GetTransform().Position() + glm::vec3(0, coinMessageUpShift, 0) + velocityDirection_ * 6.0f;
    const float now = Engine::Time::time();
    // Coins at 10, 12 and 16 seconds count 1, 2 and then 1 again, because the last gap is 4
    // seconds. A gap of exactly 3 keeps the chain.
    if (now - lastCoinTime_ > 3.0f) {
        collectedCoinsCount_ = 0;
    }
    lastCoinTime_ = now;
    collectedCoinsCount_ += 1;
    if (ScoreManager* score = Core::Managers::Score()) {
        const int points = score->OnCollectCoin(collectedCoinsCount_);
        OnCoinScored.Invoke(points, messagePos);
    }
    OnCoinPicked.Invoke(coin.GetTransform().Position());
    if (Fever()) {
        // Fever grows with the chain: the first coin adds 0.25, the fourth 1.0.
        Fever()->AddCoinScore(static_cast<float>(collectedCoinsCount_) * 0.25f);
    }
    if (auto* vibro = PlayerVibro(isPlayer)) {
        if (collectedCoinsCount_ % 10 == 0) {
            vibro->TriggerMediumImpact();
        } else {
            vibro->TriggerLightImpact();
        }
    }
}

void CarController::OnPerfectDriftComplete() {
    if (Fever()) {
        Fever()->AddScores(100);
    }
    OnDriftZoneComplete.Invoke();
}

// Compares the new track percent with the one stored by the previous call, so the store has to
// come after the shortcut test.
void CarController::UpdateTrackProgression() {
    Track::TrackManager* track = RaceTrack();
    if (!track || !track->TrackSpline() || !RaceData()) {
        return;
    }
    const bool multiplayer = isMultiplayerRace_;
    const float p = track->TrackSpline()->GetTrackPercent(GetTransform().Position(), multiplayer);
    // A leap from 0.30 to 0.45 is 0.15 in one call, over the 0.13 limit, and starts a shortcut
    // check; normal driving advances in far smaller steps.
    if (p > 0.1f && p - RaceData()->trackPercent > 0.13f && multiplayer) {
        shortcutStartPercent = p;
        Engine::Log::Write("On Player Shortcut. Start");
        StartRoutine(CheckShortcut());
    }
    // Stored in the air as well, so a landing is measured against the last airborne position and
    // not against the take-off point.
    RaceData()->trackPercent = p;
    if (isGrounded_) {
        OnTrackProgress.Invoke(p);
    }
}

// Waits to see whether the leap holds. If it began at 0.45, a percent of 0.47 after the wait
// confirms it, while a fall back to 0.32 means the nearest track point only flickered, and nothing
// is raised.
Engine::Routine CarController::CheckShortcut() {
    co_await Engine::Wait(0.4f);
    if (RaceData() && RaceData()->trackPercent >= shortcutStartPercent) {
        Engine::Log::Write("On Player Shortcut. Confirmed");
        OnShortcut.Invoke();
    }
}

void CarController::OnFinish_Platform() {
    gravityPower = PLATFORM_FINISH_GRAVITY;
    // From here on CheckLosing treats a fall as part of the finish, with no respawn and no loss.
    isFinished = true;
    if (Engine::Rigidbody* rb = Body()) {
        rb->angularDrag = PLATFORM_FINISH_ANGULAR_DRAG;
        rb->drag = PLATFORM_FINISH_DRAG;
        // The spin follows the steering held at the line: half steering gives 150, and centred
        // steering gives none.
        rb->AddTorqueImpulse(glm::vec3(0, 1, 0) * input.steeringAmount * PLATFORM_FINISH_SPIN);
    }
    if (isPlayer) {
        if (auto* vibro = Core::Managers::Vibro()) {
            vibro->TriggerSuccess();
        }
    } else if (OnEndGame) {
        OnEndGame(false);
    }
    if (RaceData()) {
        RaceData()->OnEndGame();
    }
    OnReachedFinish.Invoke(id);
}

}  // namespace GamePlay::Cars
