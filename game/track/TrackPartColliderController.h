#pragma once

#include "engine/core/Component.h"

namespace Engine {
class SplineComponent;
}

namespace GamePlay::Track {

/// Root of the road collider template: turns a road spline into a flat drivable strip once. The same
/// object carries a path mesh generator, a mesh filter and a mesh collider.
class TrackPartColliderController : public Engine::Component {
public:
    /// Builds the strip along `roadSpline`: `pathSize` wide when non-zero, else `roadSize` + 1.5, then
    /// drops the generator so the strip is never rebuilt and hands the mesh to the collider.
    void Create(float roadSize, const Engine::Handle<Engine::SplineComponent>& roadSpline, float pathSize);
};

}  // namespace GamePlay::Track
