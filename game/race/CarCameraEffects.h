#pragma once

#include "engine/core/Component.h"

namespace GamePlay::Camera {
class CameraEffects;
}
namespace GamePlay::Cars {
class CarController;
}

namespace GamePlay {

/// Sits on the player's car and turns what the car does into the main camera's effects: speed lines from
/// its speed and boost, a wider lens when a fever starts and when the jump finish launches it, a shake on
/// hard hits and hard landings, a flash when a drift through a perfect-drift zone was perfect. It only
/// reads the car, so it can never change a race.
class CarCameraEffects : public Engine::Component {
public:
    /// Speed lines start this share of the car's top speed and are at full with this much boost.
    static constexpr float LINES_FROM_SPEED = 0.9f;
    static constexpr float LINES_FULL_BOOST = 0.8f;
    /// Contact impulses (N·s) that shake the view: from the first one, at full from the second.
    static constexpr float HARD_HIT_IMPULSE = 80.0f;
    static constexpr float FULL_HIT_IMPULSE = 400.0f;
    /// Seconds of game time in the air that make a touchdown a hard landing, and a full one.
    static constexpr float HARD_LANDING_AIR_TIME = 0.5f;
    static constexpr float FULL_LANDING_AIR_TIME = 2.0f;
    /// Seconds of game time between two hit shakes: a scrape along a wall is one hit.
    static constexpr float HIT_INTERVAL = 0.3f;

    /// Speed lines 0..1 of a car at `speed` with `topSpeed` unboosted and `boost` (its speedBoostScale).
    static float SpeedLineAmount(float speed, float topSpeed, float boost);
    /// Shake strength 0..1 of a contact of `impulse` N·s, and of a touchdown after `airSeconds`.
    static float HitStrength(float impulse);
    static float LandingStrength(float airSeconds);

    void Awake() override;
    void Update() override;
    void OnContactEnter(const Engine::ContactInfo& contact) override;

private:
    static Camera::CameraEffects* Effects();
    void UpdateLanding(Camera::CameraEffects& effects, const Cars::CarController& car);
    void UpdateFinishKick(Camera::CameraEffects& effects, const Cars::CarController& car);

    Engine::Handle<Cars::CarController> car_;
    float airSeconds_ = 0.0f;
    float lastHitTime_ = -1.0f;
    bool finishKicked_ = false;
};

}  // namespace GamePlay
