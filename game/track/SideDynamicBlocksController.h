#pragma once

#include "engine/core/Component.h"
#include "engine/core/Template.h"

namespace Engine {
class SplineComponent;
}

namespace GamePlay::Track {

/// Lines both road edges with loose blocks, a pair every 10 units, 0.6 inside the race's road edge.
class SideDynamicBlocksController : public Engine::Component {
public:
    Engine::Handle<Engine::SplineComponent> RoadSpline;
    Engine::TemplateRef BlockPrefab;
    /// Spacing along the spline, world units.
    const float blocksDeltaDistance = 10;

    void Start() override { CreateSideBlocks(); }
    void CreateSideBlocks();
};

}  // namespace GamePlay::Track
