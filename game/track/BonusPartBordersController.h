#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace Engine {
class SceneObject;
}

namespace GamePlay::Track {

/// On bonus parts: resizes the border blocks so each starts at the road edge. The first block's modelled
/// x scale is the distance from the centre line to the blocks' outer edge.
class BonusPartBordersController : public Engine::Component {
public:
    std::vector<Engine::Handle<Engine::SceneObject>> BorderBlocks;

    void Start() override;
};

}  // namespace GamePlay::Track
