#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace GamePlay {
namespace Camera {
class FxController;
}
namespace Track {
class TrackManager;
class CityLandscapeController;
}  // namespace Track
namespace Cars {
class CarController;
class OpponentAI;
}  // namespace Cars
class PositionController;

/// One race: single-player or multiplayer, how many cars race, the track build, the start (at once or
/// after a countdown), the live places, the finish order and the end of the game.
class WorldManager : public Engine::Component {
public:
    /// Scene-configured: the track object's manager, the player's car, the effects, the city backdrop.
    Engine::Handle<Track::TrackManager> Track;
    Engine::Handle<Cars::CarController> PlayerCar;
    Engine::Handle<Camera::FxController> Fx;
    Engine::Handle<Track::CityLandscapeController> CityLandscape;
    std::vector<Engine::Handle<Cars::OpponentAI>> Opponents;
    std::vector<Engine::Handle<PositionController>> PlayersRaceData;
    bool isUpdate = false;
    bool isMultiplayerRace = false;
    int activePlayersCount = 1;
    std::vector<int> FinishedPlayers;
    int raceTimerCount = 0;

    /// Raised when InitWorld has set a new race up: its cars and track are ready.
    Engine::Event<> OnInitWorld;
    /// Raised when the race starts, before the countdown.
    Engine::Event<> OnStartRace;
    /// Countdown step: 3, 2, 1, then 0, then below 0 when it is over.
    Engine::Event<int> OnRaceTimer;
    /// The player crossed the finish; true for the jump finish, whose gauge the taps fill next.
    Engine::Event<bool> OnPlayerFinish;
    /// The player's race is over (finished or lost); true for the jump finish, whose boost gauge
    /// the player fills next.
    Engine::Event<bool> OnPlayerRaceOver;
    /// Raised when the player crossed the finish first in a multiplayer race.
    Engine::Event<> OnPlayerWonRace;
    /// Raised when the end of the game has waited out its delay: the game is over.
    Engine::Event<> OnGameOver;

    /// A new race: kind of race, track, cars on the grid, backdrop.
    void InitWorld();
    /// Decides the kind of race and the number of cars for the current race number.
    void MultiplayerSetup();
    /// Racing cars (player included) for the current race number, before the opponent cap.
    int GetActivePlayersCount() const;
    void InitPlayers();
    void StartRace(bool cameraTransition);
    void OnFinish(int id);
    void OnLose(int id);
    void EndGame(bool isWin, float delay);
    /// The racing cars' records in finishing order.
    std::vector<PositionController*> GetPlayersData();
    void WorldUpdate() {}

    void FixedUpdate() override;

private:
    /// The player reached the jump finish's boost lanes: the taps now fill the boost gauge.
    void OnFinish_Jump();
    void UpdatePlayerPositions();
    /// Hands a car the race's facts before its Init and follows its finish, loss and coins.
    void PrepareCar(Cars::CarController* car);
    void CreateOpponents();
    Engine::Routine StartRace_MultiplayerTimer();
    Engine::Routine _EndGame(float delay);
};

}  // namespace GamePlay
