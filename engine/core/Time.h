#pragma once

#include <cstdint>

namespace Engine {

/// Game time. Scaled time runs at TimeScale() times real time; the fixed step is in scaled seconds.
/// The frame loop advances it; game code only reads it (never the wall clock), which keeps runs repeatable.
class Time {
public:
    /// Scaled seconds since start.
    static float time() { return state_.time; }
    /// Scaled seconds of this frame, or the fixed step while fixed updates run.
    static float deltaTime() { return state_.inFixedStep ? state_.fixedDeltaTime : state_.deltaTime; }
    static float unscaledTime() { return state_.unscaledTime; }
    static float unscaledDeltaTime() { return state_.unscaledDeltaTime; }
    static float fixedDeltaTime() { return state_.fixedDeltaTime; }
    static float timeScale() { return state_.timeScale; }
    /// While paused, scaled time stands still whatever the time scale: no fixed steps run, routines and
    /// tweens on scaled time wait. Unscaled time runs on, so a pause screen still animates.
    static bool paused() { return state_.paused; }
    static int64_t frameCount() { return state_.frameCount; }
    static int targetFrameRate() { return state_.targetFrameRate; }
    static int vSyncCount() { return state_.vSyncCount; }

    static void SetTimeScale(float scale);
    /// Takes effect from the next frame; the time scale is kept for the resume.
    static void SetPaused(bool paused) { state_.paused = paused; }
    /// Length of one physics step in scaled seconds; must be > 0.
    static void SetFixedDeltaTime(float step);
    static void SetTargetFrameRate(int fps) { state_.targetFrameRate = fps; }
    static void SetVSyncCount(int count) { state_.vSyncCount = count; }

    /// Frame loop only: starts a frame of `realSeconds` of real time.
    static void BeginFrame(float realSeconds);
    /// Frame loop only: true while the frame still owes a fixed step, and enters it; the step length is
    /// read at each step so a change of the fixed step applies at once.
    static bool BeginFixedStep();
    static void EndFixedStep();
    /// Scaled seconds of all fixed steps run so far.
    static float fixedTime() { return state_.fixedTime; }
    /// Back to the start state (tests and a fresh run).
    static void Reset();

private:
    struct State {
        float time = 0;
        float deltaTime = 0;
        float unscaledTime = 0;
        float unscaledDeltaTime = 0;
        float fixedDeltaTime = 0.02f;
        float timeScale = 1;
        float accumulator = 0;
        float fixedTime = 0;
        int stepsThisFrame = 0;
        int64_t frameCount = 0;
        int targetFrameRate = -1;
        int vSyncCount = 1;
        bool inFixedStep = false;
        bool paused = false;
    };
    static State state_;
};

}  // namespace Engine
