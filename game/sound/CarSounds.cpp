#include "game/sound/CarSounds.h"

#include <algorithm>
#include <glm/glm.hpp>

#include "engine/audio/Audio.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/scene/Collider.h"
#include "engine/scene/PhysicsScene.h"
#include "game/camera/CameraManager.h"
#include "game/cars/CarController.h"
#include "game/core/Managers.h"
#include "game/core/Platform.h"
#include "game/track/content/TrackLayers.h"
#include "game/ui/UIManager.h"

namespace Sound {

namespace {
constexpr float ENGINE_BASE_PITCH = 0.8f;
constexpr float ENGINE_SPEED_PITCH = 1.2f;
constexpr float ENGINE_BOOST_PITCH = 0.2f;
constexpr float ENGINE_BASE_GAIN = 0.35f;
constexpr float ENGINE_SPEED_GAIN = 0.25f;
/// Opponents sit under the player's own engine even side by side.
constexpr float OPPONENT_GAIN = 0.6f;
constexpr float ENGINE_STOP_FADE = 0.6f;
constexpr float TYRE_GAIN = 0.8f;
/// Below this drift the tyres grip silently; from the full one on they squeal at full loudness (the drift
/// follows the steering, and a firm steer holds about a third).
constexpr float TYRE_THRESHOLD = 0.05f;
constexpr float TYRE_FULL_DRIFT = 0.35f;
/// Seconds in the air before touching down is heard as a landing.
constexpr float LANDING_AIR_TIME = 0.35f;
/// Seconds between two hit sounds: a scrape along a wall is one hit, not sixty.
constexpr float HIT_INTERVAL = 0.15f;

bool InRace() {
    const UI::UIManager* ui = Core::Managers::UI();
    return ui && ui->currentState == UI::MenuUIState::IN_GAME;
}
}  // namespace

void CarSounds::Awake() {
    car_ = GetComponent<GamePlay::Cars::CarController>();
    sounds_ = GameSounds::Find(Core::Platform::Audio());
}

void CarSounds::Update() {
    const GamePlay::Cars::CarController* car = car_.Get();
    if (!car) {
        return;
    }
    Engine::Audio& audio = Core::Platform::Audio();
    // Without a device nothing is heard, and a headless race should not pay for the bookkeeping.
    if (!audio.HasDevice()) {
        return;
    }
    UpdateEngine(audio, *car);
    if (car->isPlayer) {
        UpdateTyres(audio, *car);
        UpdateAir(audio, *car);
    }
}

void CarSounds::UpdateEngine(Engine::Audio& audio, const GamePlay::Cars::CarController& car) {
    if (!InRace() || car.isLose || car.isFinished) {
        engine_.Stop(audio, ENGINE_STOP_FADE);
        return;
    }
    const float s = car.maxCarSpeed > 0 ? std::clamp(car.speed / car.maxCarSpeed, 0.0f, 1.5f) : 0.0f;
    float gain = 1;
    float pan = 0;
    Placement(car, gain, pan);
    engine_.Set(audio, sounds_.engine, (ENGINE_BASE_GAIN + ENGINE_SPEED_GAIN * s) * gain,
                ENGINE_BASE_PITCH + ENGINE_SPEED_PITCH * s + ENGINE_BOOST_PITCH * car.speedBoostScale, pan);
}

void CarSounds::Placement(const GamePlay::Cars::CarController& car, float& gain, float& pan) const {
    if (car.isPlayer) {
        return;
    }
    gain = OPPONENT_GAIN;
    // The camera manager knows the main camera; searching the scene for it costs a walk of every object.
    const GamePlay::Camera::CameraManager* cameras = Core::Managers::Cam();
    const Engine::Transform* camera = cameras ? cameras->MainCamTransform() : nullptr;
    if (!camera) {
        return;
    }
    const glm::vec3 toCar = GetTransform().Position() - camera->Position();
    const float distance = glm::length(toCar);
    gain /= 1.0f + distance / HALF_GAIN_DISTANCE;
    if (distance > 1e-3f) {
        pan = glm::dot(toCar / distance, camera->Right());
    }
}

void CarSounds::UpdateTyres(Engine::Audio& audio, const GamePlay::Cars::CarController& car) {
    // The finish has its own sounds; a car sliding over the score blocks would only drone.
    const bool racing = car.isGrounded() && car.isActive && !car.isFinished && InRace();
    const float drift = racing ? car.driftScoreScale : 0.0f;
    if (drift < TYRE_THRESHOLD) {
        tyres_.Stop(audio);
        return;
    }
    const float share = std::min(drift / TYRE_FULL_DRIFT, 1.0f);
    tyres_.Set(audio, sounds_.tyreSqueal, TYRE_GAIN * share, 0.9f + 0.2f * share);
}

void CarSounds::UpdateAir(Engine::Audio& audio, const GamePlay::Cars::CarController& car) {
    // A finished car rolling off the far end is no fall of the race.
    if (car.isLose && !wasLost_ && !car.isFinished) {
        audio.Play(sounds_.fall);
    }
    wasLost_ = car.isLose;
    if (!car.isGrounded()) {
        airSeconds_ += Engine::Time::deltaTime();
        return;
    }
    if (airSeconds_ > LANDING_AIR_TIME && car.isActive) {
        Engine::VoiceParams params;
        params.gain = std::clamp(airSeconds_ / 1.5f, 0.4f, 1.0f);
        audio.Play(sounds_.landing, params);
    }
    airSeconds_ = 0;
}

void CarSounds::OnContactEnter(const Engine::ContactInfo& contact) {
    const GamePlay::Cars::CarController* car = car_.Get();
    if (!car || !car->isPlayer || !contact.other) {
        return;
    }
    // Driving on a road is no hit; the finish's ramp and landing road have their own sounds.
    if (GamePlay::Track::Content::TrackTags::IsDrivingSurface(contact.other->GetSceneObject().Tag())) {
        return;
    }
    const float now = Engine::Time::time();
    if (now - lastHitTime_ < HIT_INTERVAL && lastHitTime_ >= 0) {
        return;
    }
    lastHitTime_ = now;
    Engine::VoiceParams params;
    params.gain = std::clamp(contact.impulse / FULL_HIT_IMPULSE, 0.1f, 1.0f);
    Core::Platform::Audio().Play(sounds_.hit, params);
}

void CarSounds::OnDisable() {
    StopAll();
}

void CarSounds::OnDestroy() {
    StopAll();
}

void CarSounds::StopAll() {
    Engine::Audio& audio = Core::Platform::Audio();
    engine_.Stop(audio);
    tyres_.Stop(audio);
}

}  // namespace Sound
