#pragma once

#include "engine/core/Component.h"

namespace Engine {
class SceneObject;
}

namespace GamePlay::TrackObjects {

/// A one-way barrier: the first collider to leave its box trigger on the far side closes the road
/// behind it 0.85 s later; leaving backwards changes nothing.
class GateBarierController : public Engine::Component {
public:
    static constexpr float CLOSE_DELAY = 0.85f;

    /// The obstacle that replaces the gate.
    Engine::Handle<Engine::SceneObject> RoadBlock;

    void Start() override;
    void OnTriggerExit(Engine::Collider& other) override;
    Engine::Routine ActivateBarier();
};

}  // namespace GamePlay::TrackObjects
