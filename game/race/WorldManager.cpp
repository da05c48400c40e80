#include "game/race/WorldManager.h"

#include <algorithm>

#include "game/core/ABTesting.h"
#include "game/core/Constants.h"
#include "game/core/Managers.h"
#include "game/race/ScoreManager.h"

namespace GamePlay {

void WorldManager::MultiplayerSetup() {
    FinishedPlayers.clear();
    const ScoreManager* score = Core::Managers::Score();
    const int race = score ? score->currentRace : 1;
    const bool bonus = score && score->isBonusTrack;
    isMultiplayerRace = Core::ABTesting::IS_MULTIPLAYER && !bonus && race > 2;
    activePlayersCount = std::min(GetActivePlayersCount(), Core::Constants::MAX_OPPONENTS_COUNT + 1);
}

int WorldManager::GetActivePlayersCount() const {
    const ScoreManager* score = Core::Managers::Score();
    const int r = score ? score->currentRace : 1;
    if (r < 3 || !isMultiplayerRace) {
        return 1;
    }
    if (r < 12) {
        return 2;
    }
    if (r < 20) {
        return 3;
    }
    if (r < 30) {
        return 4;
    }
    if (r < 40) {
        return 5;
    }
    return 6;
}

}  // namespace GamePlay
