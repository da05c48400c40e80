#pragma once

#include "engine/core/Component.h"
#include "engine/spline/PathMeshBuilder.h"

namespace Engine {

class SplineComponent;

/// Generates a flat strip along a spline into the MeshFilter on this object (local space), used for
/// drivable colliders. Rebuilds only when asked.
class PathMeshComponent : public Component {
public:
    Handle<SplineComponent> source;
    PathMeshBuilder builder;

    /// Builds the strip now; false (mesh left as it was) when the spline or settings are unusable.
    bool RebuildImmediate();
};

}  // namespace Engine
