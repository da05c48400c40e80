#pragma once

namespace Core {

/// Experiment flags with fixed defaults; the cohort set-up at start-up may raise some of them.
struct ABTesting {
    static bool END_LEVEL_JUMP;
    static bool LVL_20_TRACK_LENGTH_4_PARTS;
    static bool CAMERA_VIEW_3RD;
    static bool IS_SLIDE_CONTROLS;
    static bool IS_MULTIPLAYER;
    static bool HIGHER_START_SPEED;

    /// Back to the defaults (tests, a fresh run).
    static void Reset();
};

}  // namespace Core
