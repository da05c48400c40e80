#pragma once

#include <cstdint>

#include "engine/core/SceneExtension.h"
#include "engine/core/StateHash.h"

namespace Engine {
class Scene;
}

namespace Scenes {

/// Hashes the position and rotation of every car in the scene at every fixed step, in scene order, so
/// that two seeded runs can prove they simulated the very same races (`--pose-hash`, determinism tests).
/// Steps without a car add nothing, so the time spent on screens between races does not count. Lives
/// with the scene across scene loads; create it before the run it is to cover.
class CarPoseRecorder : public Engine::SceneExtension {
public:
    explicit CarPoseRecorder(Engine::Scene& scene) : scene_(scene) {}

    void FixedStep(float step) override;

    const Engine::StateHash& Hash() const { return hash_; }
    /// Fixed steps recorded so far.
    int64_t Steps() const { return steps_; }
    /// Fixed steps in which at least one car was seen.
    int64_t StepsWithCars() const { return stepsWithCars_; }

private:
    Engine::Scene& scene_;
    Engine::StateHash hash_;
    int64_t steps_ = 0;
    int64_t stepsWithCars_ = 0;
};

}  // namespace Scenes
