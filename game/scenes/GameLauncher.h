#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Scenes {

/// Everything the command line decides about a run.
struct LaunchRequest {
    bool headless = false;
    int64_t frames = -1;
    std::string dataDir;  // empty: the user's data directory
    std::optional<uint32_t> seed;
    std::string logFile;
    std::string hapticsLogFile;
    std::optional<std::string> cohort;
    std::vector<std::string> sets;  // NAME=VALUE, already validated
    std::optional<int> race;
    bool autopilot = false;
    /// Play races first..second through the game states, one JSON line per attempt.
    std::optional<std::pair<int, int>> races;
    /// Print the built track of this race as JSON and exit.
    std::optional<int> dumpTrack;
    int rebuilds = 1;
    /// Render offscreen and save the frame at `screenshotAt` (scaled seconds) to this PNG, then exit.
    std::string screenshotFile;
    float screenshotAt = 0;
    /// Window or screenshot size in pixels; unset: 540x960 for a window, 1080x1920 for a screenshot.
    std::optional<std::pair<int, int>> size;
    /// The 3D scene's render scale, 0.25 to 1, or AUTO_RENDER_SCALE for the dynamic one; unset: dynamic
    /// in a window, 1 for a screenshot (pictures that do not depend on the machine's load).
    static constexpr float AUTO_RENDER_SCALE = 0.0f;
    std::optional<float> renderScale;
    /// Record what plays to this raw file through SDL's disk driver, paced by the frames.
    std::string recordAudioFile;
    /// Print one JSON line of frame measurements at exit.
    bool stats = false;
    /// Print one JSON line at exit: a hash of every car's pose at every fixed step (CarPoseRecorder).
    bool poseHash = false;
    /// Play the touches of this script file (see Engine::InputScript).
    std::string scriptFile;
    /// Play this many frames of random touches, then exit.
    std::optional<int64_t> monkeyFrames;
};

/// Wires the platform services to the game and runs it.
class GameLauncher {
public:
    /// Plays the game; returns the process exit code.
    static int Play(const LaunchRequest& request);
    /// Prints the seven saved values as one JSON object; returns the exit code.
    static int PrintSave(const std::string& dataDir);
    /// Prints the stored analytics events, one JSON object a line; returns the exit code.
    static int PrintEvents(const std::string& dataDir);
};

}  // namespace Scenes
