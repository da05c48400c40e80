/*
 * Defines the shared tunables and gives them their defaults through Reset during static
 * initialisation.
 */
#include "game/core/Constants.h"

namespace Core {

float Constants::FINISH_SLOWMO_DURATION;
bool Constants::AUTO_RESPAWN;
float Constants::COINS_SIZE;
float Constants::MIN_ROAD_SIZE_MULTIPLAYER;
float Constants::MIN_ROAD_SIZE_SINGLE;
float Constants::MAX_ROAD_SIZE;
int Constants::MAX_OPPONENTS_COUNT;
float Constants::START_DELTA_DISTANCE;
float Constants::AUTOPILOT_SHORTCUT_CHANCE;
int Constants::AUTOPILOT_FINISH_TAPS;

namespace {
// The tunables are zero until this initialiser runs, so static initialisers in other files must
// not rely on them: the order between files is not fixed.
const bool kDefaultsApplied = (Constants::Reset(), true);
}

void Constants::Reset() {
    FINISH_SLOWMO_DURATION = 2.7f;
    AUTO_RESPAWN = false;
    COINS_SIZE = 0.78f;
    MIN_ROAD_SIZE_MULTIPLAYER = 20.0f;
    MIN_ROAD_SIZE_SINGLE = 17.5f;
    MAX_ROAD_SIZE = 26.5f;
    MAX_OPPONENTS_COUNT = 5;
    START_DELTA_DISTANCE = 12.0f;
    AUTOPILOT_SHORTCUT_CHANCE = 0.5f;
    AUTOPILOT_FINISH_TAPS = 3;
}

}  // namespace Core
