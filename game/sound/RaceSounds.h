#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/sound/GameSounds.h"
#include "game/sound/LoopVoice.h"

namespace GamePlay::Cars {
class CarController;
}
namespace GamePlay::TrackObjects {
class PerfectDriftZoneController;
}

namespace Sound {

/// The race's moments, heard when the state that shows them changes: the countdown, coins (a chain
/// climbs in pitch), checkpoints, the fever, perfect-drift zones, a respawn, the finish and the end
/// screen's win or lose stinger; slow motion lowers everything. It gives every car its CarSounds. It
/// only reads the race, so it can never change one.
class RaceSounds : public Engine::Component {
public:
    /// The coin chain climbs a semitone a coin up to an octave.
    static constexpr int COIN_CHAIN_STEPS = 12;

    void Start() override;
    void Update() override;

private:
    void AttachCarSounds();
    void UpdateCountdown(Engine::Audio& audio);
    void UpdatePlayer(Engine::Audio& audio, const GamePlay::Cars::CarController& car);
    void UpdateDriftZone(Engine::Audio& audio);
    void UpdateFinish(Engine::Audio& audio, const GamePlay::Cars::CarController& car);
    void UpdateEndScreen(Engine::Audio& audio);
    void UpdateSlowMotion(Engine::Audio& audio);
    void OnRaceStart();
    /// Hears the player car's perfect drifts and its rest on a score block.
    void ListenTo(GamePlay::Cars::CarController& car);

    GameSounds sounds_;
    LoopVoice zone_;
    LoopVoice flight_;
    std::vector<Engine::Handle<GamePlay::TrackObjects::PerfectDriftZoneController>> zones_;
    int uiState_ = -1;
    int countdown_ = 0;
    float coinTime_ = 0;
    int checkpoint_ = 0;
    int scoreTicks_ = 0;
    bool fever_ = false;
    bool finished_ = false;
    bool finishBoost_ = false;
    bool finishFlying_ = false;
    Engine::Handle<Engine::SceneObject> lastBlock_;
    Engine::Handle<GamePlay::Cars::CarController> listened_;
};

}  // namespace Sound
