#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/cars/TargetSteering.h"

namespace GamePlay {
class PositionController;
}

namespace GamePlay::Cars {

class CarController;

/// Drives an opponent car: steers at target points on the track, rubber-bands its top speed against
/// the player's progress and may follow the player through a shortcut.
class OpponentAI : public Engine::Component {
public:
    Engine::Handle<CarController> Car;
    bool isActive = false;
    bool isActivePlayer = false;
    bool canShortcut = false;
    TargetSteering steering;
    float speedScale = 1;
    float defaultSpeedScale = 1;
    float helperScale = 1;
    int id = 0;

    /// Raised when the driver takes a shortcut it came across.
    Engine::Event<> OnShortcutTaken;

    PositionController* RaceData() const { return raceData_.Get(); }

    void Awake() override;
    void FixedUpdate() override;

    void Init(int _id, bool _isActivePlayer);
    void SetupAI(float difficulty);
    void ShowCar();
    void StartRace();
    void UpdatePlayerRaceData(float trackPercent, int racePlace);
    void OnPlayerShortcut();
    void OnStartFlying() {}
    void OnLanding() {
        canShortcut = false;
        steering.OnLanded();
    }
    void OnEndGame(bool isLose);

private:
    Engine::Routine ShowCarDelayed(float delay);
    Engine::Routine DisableShortcut();

    Engine::Handle<PositionController> raceData_;
};

}  // namespace GamePlay::Cars
