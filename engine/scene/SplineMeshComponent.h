#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/spline/SplineMeshExtruder.h"

namespace Engine {

class SplineComponent;

/// Extrudes profile meshes along a spline into the MeshFilter on this object (in this object's local
/// space). Rebuilds only when asked. Extrusions of the same spline, placement and settings share one
/// mesh (ExtrusionCache): set a copy on the filter before changing the mesh in place.
class SplineMeshComponent : public Component {
public:
    /// The spline to follow; the one on this object when not set.
    Handle<SplineComponent> source;
    SplineMeshExtruder extruder;

    /// Cross-section scale of the first channel (x across the road, y up).
    void SetScale(glm::vec2 scale);
    glm::vec2 Scale() const;
    /// Sideways and upward shift of the first channel.
    void SetOffset(glm::vec2 offset);
    glm::vec2 Offset() const;
    /// Builds the mesh now; false (mesh left as it was) when the spline or settings are unusable.
    bool RebuildImmediate();

private:
    SplineComponent* Source() const;
};

}  // namespace Engine
