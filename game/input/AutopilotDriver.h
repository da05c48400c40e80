#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/cars/TargetSteering.h"

namespace GamePlay::Cars {
class CarController;
}
namespace GamePlay::Track {
class TrackSplines;
}

namespace GamePlay::Input {

/// Steers the player's car the way a finger would (through the steering input), with the same
/// target-point logic the opponents use but no rubber-banding. Where a lower road lies below, it
/// drops onto it with the chance `Constants::AUTOPILOT_SHORTCUT_CHANCE`, deciding once per spot.
/// In the jump finish it taps the boost gauge AUTOPILOT_FINISH_TAPS times, as late as it can, so
/// runs can aim at a level.
class AutopilotDriver : public Engine::Component {
public:
    Cars::TargetSteering steering;

    void Awake() override;
    void FixedUpdate() override;
    /// Taps the finish-boost gauge while the jump finish takes taps (the input is in finish controls).
    void Update() override;

private:
    /// Takes the shortcut the track offers here, if the dice say so; false when it drives on.
    bool TryShortcut(const glm::vec3& position, const glm::vec3& direction, const Track::TrackSplines& track);

    Engine::Handle<Cars::CarController> car_;
    bool wasActive_ = false;
    bool wasFlying_ = false;
    /// The shortcut target last decided on, so one spot is decided once.
    int decidedShortcut_ = -1;
    /// Game time the gauge will freeze at, while it takes taps; negative otherwise.
    float gaugeFreezeTime_ = -1;
    int finishTaps_ = 0;
};

}  // namespace GamePlay::Input
