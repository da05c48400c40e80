#pragma once

#include "engine/core/Component.h"

namespace Engine {
class PathMeshComponent;
class SplineMeshComponent;
}  // namespace Engine

namespace GamePlay::Track {

/// A wall extruded along a spline at the road edge, with its collider strip along the same spline.
/// It keeps the side it was modelled on and moves to this race's road edge.
class HardBlockController : public Engine::Component {
public:
    bool IsApplyOffset = true;
    /// Generates the wall's collider; its offset moves it sideways.
    Engine::Handle<Engine::PathMeshComponent> Collider;
    /// The visible wall, the extrusion on this object (looked up before the first frame).
    Engine::Handle<Engine::SplineMeshComponent> BlockMesh;

    void Start() override;
    /// Mesh 0.4 inside the edge of a road `trackSize` wide, on its modelled side.
    void SetBlockMeshOffset(float trackSize);
};

}  // namespace GamePlay::Track
