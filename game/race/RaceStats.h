#pragma once

namespace GamePlay {

/// What happened in the current race attempt, for the end-of-race report of scripted runs.
struct RaceStats {
    bool fell = false;
    int respawned = 0;
    int coins = 0;
    int perfectDrifts = 0;
    int fevers = 0;
    int botShortcuts = 0;
    int botsFell = 0;

    static RaceStats& Current();
    /// A new attempt begins.
    static void Reset() { Current() = RaceStats{}; }
};

}  // namespace GamePlay
