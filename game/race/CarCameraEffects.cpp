#include "game/race/CarCameraEffects.h"

#include "engine/core/Mathf.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/scene/Collider.h"
#include "engine/scene/PhysicsScene.h"
#include "game/camera/CameraEffects.h"
#include "game/camera/CameraManager.h"
#include "game/cars/CarController.h"
#include "game/cars/FeverModeController.h"
#include "game/core/Managers.h"
#include "game/track/content/TrackLayers.h"


namespace GamePlay {
namespace {

/// At the top speed alone the lines are faint; the boost brings the rest.
constexpr float LINES_AT_TOP_SPEED = 0.35f;
/// The finish launch's kick: this much at an empty gauge, the full kick at a full boost.
constexpr float LEAST_FINISH_KICK = 0.5f;

float Ramp(float value, float from, float full) {
    return Engine::Mathf::Clamp01((value - from) / (full - from));
}

}  // namespace

float CarCameraEffects::SpeedLineAmount(float speed, float topSpeed, float boost) {
    const float fast = topSpeed > 0.0f ? Ramp(speed / topSpeed, LINES_FROM_SPEED, 1.0f) : 0.0f;
    return LINES_AT_TOP_SPEED * fast +
           (1.0f - LINES_AT_TOP_SPEED) * Engine::Mathf::Clamp01(boost / LINES_FULL_BOOST);
}

float CarCameraEffects::HitStrength(float impulse) {
    return impulse >= HARD_HIT_IMPULSE ? Ramp(impulse, 0.0f, FULL_HIT_IMPULSE) : 0.0f;
}

float CarCameraEffects::LandingStrength(float airSeconds) {
    return airSeconds >= HARD_LANDING_AIR_TIME ? Ramp(airSeconds, 0.0f, FULL_LANDING_AIR_TIME) : 0.0f;
}

void CarCameraEffects::Awake() {
    Cars::CarController* car = GetComponent<Cars::CarController>();
    car_ = car;
    if (!car) {
        return;
    }
    car->OnDriftZoneComplete.Subscribe(*this, [] {
        if (Camera::CameraEffects* effects = Effects()) {
            effects->Flash();
        }
    });
    if (auto* fever = GetComponent<Cars::FeverModeController>()) {
        fever->OnFeverStart.Subscribe(*this, [](int) {
            if (Camera::CameraEffects* effects = Effects()) {
                effects->KickFieldOfView(1.0f);
            }
        });
    }
}

void CarCameraEffects::Update() {
    const Cars::CarController* car = car_.Get();
    Camera::CameraEffects* effects = Effects();
    if (!car || !effects) {
        return;
    }
    // A finished car coasts out under the result view; only the jump finish's launch still rushes.
    const bool rushing = car->isActive && !car->isLose && (!car->isFinished || car->finish.isFinishBoost) &&
                         !car->finish.isFinishLanded;
    effects->SetSpeedLines(
        rushing ? SpeedLineAmount(car->speed, car->maxCarSpeed * car->raceSpeedScale, car->speedBoostScale)
                : 0.0f);
    UpdateLanding(*effects, *car);
    UpdateFinishKick(*effects, *car);
}

void CarCameraEffects::UpdateLanding(Camera::CameraEffects& effects, const Cars::CarController& car) {
    // A fall ends in a respawn, not a landing.
    if (!car.isActive || car.isLose) {
        airSeconds_ = 0.0f;
        return;
    }
    if (!car.isGrounded()) {
        airSeconds_ += Engine::Time::deltaTime();
        return;
    }
    if (const float strength = LandingStrength(airSeconds_); strength > 0.0f) {
        effects.Shake(strength);
    }
    airSeconds_ = 0.0f;
}

void CarCameraEffects::UpdateFinishKick(Camera::CameraEffects& effects, const Cars::CarController& car) {
    if (!car.finish.isFinishBoost) {
        finishKicked_ = false;
        return;
    }
    // The launch comes while the finish's slow motion hands back to normal time; the kick waits for it.
    if (!finishKicked_ && effects.IsOn()) {
        effects.KickFieldOfView(LEAST_FINISH_KICK +
                                (1.0f - LEAST_FINISH_KICK) * Engine::Mathf::Clamp01(car.speedBoostScale));
        finishKicked_ = true;
    }
}

void CarCameraEffects::OnContactEnter(const Engine::ContactInfo& contact) {
    const Cars::CarController* car = car_.Get();
    Camera::CameraEffects* effects = Effects();
    // Driving on a road is no hit; touching down on one shakes by the time in the air instead.
    if (!car || !effects || !car->isActive || !contact.other ||
        Track::Content::TrackTags::IsDrivingSurface(contact.other->GetSceneObject().Tag())) {
        return;
    }
    const float now = Engine::Time::time();
    const float strength = HitStrength(contact.impulse);
    if (strength <= 0.0f || (lastHitTime_ >= 0.0f && now - lastHitTime_ < HIT_INTERVAL)) {
        return;
    }
    lastHitTime_ = now;
    effects->Shake(strength);
}

Camera::CameraEffects* CarCameraEffects::Effects() {
    const Camera::CameraManager* cameras = Core::Managers::Cam();
    return cameras ? cameras->Effects.Get() : nullptr;
}

}  // namespace GamePlay
