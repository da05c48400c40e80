#pragma once

#include "engine/core/Component.h"
#include "game/cars/TargetSteering.h"

namespace GamePlay::Cars {
class CarController;
}

namespace GamePlay::Input {

/// Steers the player's car the way a finger would (through the steering input), with the same
/// target-point logic the opponents use, but no rubber-banding and no shortcuts.
class AutopilotDriver : public Engine::Component {
public:
    Cars::TargetSteering steering;

    void Awake() override;
    void FixedUpdate() override;

private:
    Engine::Handle<Cars::CarController> car_;
    bool wasActive_ = false;
};

}  // namespace GamePlay::Input
