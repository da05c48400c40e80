#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/FrameStatsLog.h"
#include "engine/render/ScreenshotSchedule.h"

namespace Engine {

class Audio;
class Scene;

struct LoopSettings {
    /// No window and no GL: every frame is 1/60 s of real time and frames run as fast as they can. A
    /// browser page cannot go without its canvas: there the same frames run in batches and draw.
    bool headless = false;
    int windowWidth = 540;
    int windowHeight = 960;
    std::string title = "Drift";
    /// Stop after this many frames; negative runs until quit.
    int64_t maxFrames = -1;
    /// When set, renders offscreen at the window size with frames of 1/60 s as fast as they can run,
    /// saves the first frame at or past `screenshotAt` (scaled seconds, and real ones while the game is
    /// paused) to this PNG file and quits.
    std::string screenshotFile;
    float screenshotAt = 0.0f;
    /// Keep per-frame measurements for Stats().
    bool recordStats = false;
    /// When the program started, for the time to the first frame shown.
    std::chrono::steady_clock::time_point launched = std::chrono::steady_clock::now();
    /// Advanced every frame, unlocked by the first touch or key, silenced while the window is unfocused.
    Audio* audio = nullptr;
};

/// The main loop: reads the platform's events into the scene's TouchInput and UI (a headless run has a
/// 1080 × 1920 screen of 160 dpi and no events), runs the scene's frame, draws it through the renderer,
/// and paces to the target frame rate in a window. Headless runs the identical frame without any
/// platform calls and draws nothing.
class GameLoop {
public:
    explicit GameLoop(LoopSettings settings);
    ~GameLoop();
    GameLoop(const GameLoop&) = delete;
    GameLoop& operator=(const GameLoop&) = delete;

    Scene& GetScene() { return *scene_; }
    /// Runs until a quit is requested or maxFrames is reached; returns the exit code.
    int Run();
    /// Ends the loop after the current frame with `exitCode`.
    void RequestQuit(int exitCode);
    bool QuitRequested() const { return quit_; }
    int64_t FramesRun() const { return frames_; }
    /// Called before every frame, after the platform's events (scripted input).
    void SetBeforeFrame(std::function<void()> beforeFrame) { beforeFrame_ = std::move(beforeFrame); }
    /// Called after every frame, before destroyed objects are released (drivers, screenshots, stats).
    void SetAfterFrame(std::function<void()> afterFrame) { afterFrame_ = std::move(afterFrame); }
    /// The measurements of the frames run so far (empty unless recordStats).
    const FrameStatsLog& Stats() const { return stats_; }

private:
    class Window;
    void RunFrame(float realSeconds, bool draw = true);
    void Capture();
    int RunWindow();
    /// One turn of the window's loop; false once it should end.
    bool WindowFrame();
    /// Frames a second the window's loop is paced at; 0 runs unpaced.
    int FrameRate() const;
    /// Passes the platform's news on to the scene's AppLifecycle; saves are flushed on leaving.
    void SetBackground(bool background);

    LoopSettings settings_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<Window> window_;
    std::function<void()> beforeFrame_;
    std::function<void()> afterFrame_;
    std::optional<ScreenshotSchedule> screenshot_;
    FrameStatsLog stats_;
    int64_t frames_ = 0;
    int exitCode_ = 0;
    bool quit_ = false;
    std::chrono::steady_clock::time_point last_;
    bool resumed_ = false;
    /// Real seconds spent paused so far (screenshots).
    float pausedSeconds_ = 0;
    bool shown_ = false;
};

}  // namespace Engine
