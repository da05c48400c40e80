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
    /// Jump finish: id of the score block the car rested on, -1 for none.
    int jumpBlock = -1;
    /// Jump finish: the block reward paid into the score.
    int jumpBonus = 0;
    /// Jump finish: lane multiplier (0 before the boost is fixed) and gauge level 0..1.
    int jumpLane = 0;
    float jumpGauge = 0;

    static RaceStats& Current();
    /// A new attempt begins.
    static void Reset() { Current() = RaceStats{}; }
};

}  // namespace GamePlay
