#pragma once

#include "engine/core/Component.h"

namespace Engine {
class SplineComponent;
}

namespace GamePlay::Track {

/// On bonus platform parts: rebuilds the platform's shape spline once placed.
class BonusTrackPartController : public Engine::Component {
public:
    Engine::Handle<Engine::SplineComponent> PlatformShapeSpline;

    void Start() override;
};

}  // namespace GamePlay::Track
