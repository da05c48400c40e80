#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Scene.h"
#include "game/core/LaunchOptions.h"

namespace GamePlay::Cars {
class CarController;
}

namespace TestSupport {

/// One attempt of a real race played the way `drift --races N-N` plays it: the whole game booted in
/// its own scene, the autopilot driving and the race runner tapping the real buttons and reporting.
/// The debug log is silenced while it lives. Needs a FakePlatform made before it.
class AutopilotRace {
public:
    using FrameHook = std::function<void(GamePlay::Cars::CarController& playerCar)>;

    /// Frames of 1/60 s a race may take before it counts as stuck: several races' worth.
    static constexpr int MAX_FRAMES = 60 * 60;
    /// The random seed every race starts from, as `drift --seed`.
    static constexpr uint32_t SEED = 1;

    AutopilotRace();
    ~AutopilotRace();

    /// Plays race `race` until the runner reports it, calling `eachFrame` after every frame that has a
    /// player car, up to the frame of the report (the game-over frame), which it does not see. The
    /// parsed report line, or null with a test failure when the race did not end within `maxFrames`.
    nlohmann::json Play(int race, const FrameHook& eachFrame = {}, int maxFrames = MAX_FRAMES);

    /// Throws the car off the side of the road, as a bad turn would.
    static void PushOff(GamePlay::Cars::CarController& car);

    Engine::Scene& GetScene() { return scene_; }
    /// The run's launch options, with the autopilot on; set them before Play.
    Core::LaunchOptions& Launch() { return scene_.Extension<Core::LaunchOptions>(); }

private:
    Engine::Scene scene_;
    std::ostringstream report_;
};

}  // namespace TestSupport
