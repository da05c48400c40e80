#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Engine {

class Scene;

struct LoopSettings {
    /// No window and no GL: every frame is 1/60 s of real time and frames run as fast as they can.
    bool headless = false;
    int windowWidth = 540;
    int windowHeight = 960;
    std::string title = "Drift";
    /// Stop after this many frames; negative runs until quit.
    int64_t maxFrames = -1;
};

/// The main loop: reads the platform's events, runs the scene's frame, draws, and paces to the target
/// frame rate in a window. Headless runs the identical frame without any platform calls.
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
    /// Called after every frame, before destroyed objects are released (drivers, screenshots, stats).
    void SetAfterFrame(std::function<void()> afterFrame) { afterFrame_ = std::move(afterFrame); }

private:
    class Window;
    void RunFrame(float realSeconds);

    LoopSettings settings_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<Window> window_;
    std::function<void()> afterFrame_;
    int64_t frames_ = 0;
    int exitCode_ = 0;
    bool quit_ = false;
};

}  // namespace Engine
