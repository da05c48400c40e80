/*
 * Holds the race statistics in one instance shared by its callers.
 */
#include "game/race/RaceStats.h"

namespace GamePlay {

RaceStats& RaceStats::Current() {
    // Built on the first call and kept until the program ends, so Reset overwrites this object and
    // references to it stay valid.
    static RaceStats stats;
    return stats;
}

}  // namespace GamePlay
