#pragma once

namespace Core {

/// Process-wide numeric tunables with fixed defaults. Only start-up (and the developer's --set) writes them.
struct Constants {
    /// The race clock: scaled seconds per real second while racing, and the physics step in scaled seconds.
    static constexpr float PLAY_TIME_SCALE = 1.35f;
    static constexpr float PHYSICS_STEP = 0.02f;

    static float FINISH_SLOWMO_DURATION;
    static bool AUTO_RESPAWN;
    static float COINS_SIZE;
    static float MIN_ROAD_SIZE_MULTIPLAYER;
    static float MIN_ROAD_SIZE_SINGLE;
    static float MAX_ROAD_SIZE;
    static int MAX_OPPONENTS_COUNT;
    static float START_DELTA_DISTANCE;
    /// --autopilot: the chance (0..1) that it takes a shortcut it comes across, as a player might.
    static float AUTOPILOT_SHORTCUT_CHANCE;
    /// Taps the autopilot gives the finish-boost gauge of the jump finish, each in the last frames
    /// before the gauge freezes: 0 leaves it empty, 3 fills it.
    static int AUTOPILOT_FINISH_TAPS;

    /// Back to the defaults (tests, a fresh run).
    static void Reset();
};

}  // namespace Core
