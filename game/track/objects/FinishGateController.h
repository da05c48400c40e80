#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace Engine {
class Rigidbody;
class SceneObject;
}  // namespace Engine

namespace GamePlay::TrackObjects {

/// The platform finish's gate: the finish line as wide as the road, blocks that come free after 0.5 s.
class FinishGateController : public Engine::Component {
public:
    static constexpr float BLOCKS_RELEASE_DELAY = 0.5f;

    Engine::Handle<Engine::SceneObject> FinishLineTransform;
    std::vector<Engine::Handle<Engine::Rigidbody>> Blocks;

    void Start() override;
    Engine::Routine MakeBlocksNotKinematic();
};

}  // namespace GamePlay::TrackObjects
