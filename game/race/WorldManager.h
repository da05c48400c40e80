#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace GamePlay {
namespace Track {
class TrackManager;
}

/// One race: single-player or multiplayer, how many cars race, the track build, the start and the end.
class WorldManager : public Engine::Component {
public:
    /// The track object's manager (scene-configured).
    Engine::Handle<Track::TrackManager> Track;
    bool isUpdate = false;
    bool isMultiplayerRace = false;
    int activePlayersCount = 1;
    std::vector<int> FinishedPlayers;
    int raceTimerCount = 0;

    /// Decides the kind of race and the number of cars for the current race number.
    void MultiplayerSetup();
    /// Racing cars (player included) for the current race number, before the opponent cap.
    int GetActivePlayersCount() const;
    void WorldUpdate() {}
};

}  // namespace GamePlay
