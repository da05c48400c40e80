#pragma once

#include "engine/core/Component.h"
#include "game/cars/TargetSteering.h"

namespace GamePlay::Cars {
class CarController;
}

namespace GamePlay::Input {

/// Steers the player's car the way a finger would (through the steering input), with the same
/// target-point logic the opponents use, but no rubber-banding and no shortcuts. In the jump finish it
/// taps the boost gauge AUTOPILOT_FINISH_TAPS times, as late as it can, so runs can aim at a level.
class AutopilotDriver : public Engine::Component {
public:
    Cars::TargetSteering steering;

    void Awake() override;
    void FixedUpdate() override;
    /// Taps the finish-boost gauge while the jump finish takes taps.
    void Update() override;

private:
    Engine::Handle<Cars::CarController> car_;
    bool wasActive_ = false;
    /// Game time the gauge will freeze at, while it takes taps; negative otherwise.
    float gaugeFreezeTime_ = -1;
    int finishTaps_ = 0;
};

}  // namespace GamePlay::Input
