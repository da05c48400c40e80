#pragma once

#include "engine/core/Component.h"
#include "game/sound/GameSounds.h"
#include "game/sound/LoopVoice.h"

namespace GamePlay::Cars {
class CarController;
}

namespace Sound {

/// A car's own sounds, read from its state every frame: the engine loop (pitch and loudness from the
/// speed and the boost; an opponent's quieter by its distance from the camera and panned to its side)
/// and, for the player's car, the tyres in a drift, hits with their loudness from the impulse, a
/// landing after air time and a fall. It only reads the car, so it can never change a race.
class CarSounds : public Engine::Component {
public:
    /// Impulse of a contact (N·s) heard at full loudness.
    static constexpr float FULL_HIT_IMPULSE = 150.0f;
    /// Distance (units) at which an opponent's engine is heard at half its loudness.
    static constexpr float HALF_GAIN_DISTANCE = 20.0f;

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnContactEnter(const Engine::ContactInfo& contact) override;

private:
    void UpdateEngine(Engine::Audio& audio, const GamePlay::Cars::CarController& car);
    void UpdateTyres(Engine::Audio& audio, const GamePlay::Cars::CarController& car);
    void UpdateAir(Engine::Audio& audio, const GamePlay::Cars::CarController& car);
    /// Loudness and pan of an opponent for the camera; 1 and 0 for the player's car.
    void Placement(const GamePlay::Cars::CarController& car, float& gain, float& pan) const;
    void StopAll();

    Engine::Handle<GamePlay::Cars::CarController> car_;
    GameSounds sounds_;
    LoopVoice engine_;
    LoopVoice tyres_;
    float airSeconds_ = 0;
    float lastHitTime_ = -1;
    bool wasLost_ = false;
};

}  // namespace Sound
