#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/mesh/MeshData.h"
#include "engine/spline/SplineSample.h"

namespace Engine {

class Spline;

/// Builds a flat strip along a spline, e.g. a drivable surface for a mesh collider.
/// Each ring of the strip is two vertices, at position + right · (offset ∓ width / 2), with the
/// sample's normal; its triangles face along that normal.
struct PathMeshBuilder {
    /// Strip width, in the output space's units; multiplied by the point size when `useSize`.
    float width = 1.0f;
    bool useSize = true;
    /// Shift of the strip's centre along `right`, scaled like `width`.
    float offset = 0.0f;
    /// Part of the spline to cover, as percents 0..1, `clipFrom` < `clipTo`.
    double clipFrom = 0.0;
    double clipTo = 1.0;
    /// Percent ranges (x from, y to) inside the clip range left without strip, e.g. the gap of a jump:
    /// the strip stops at a gap's near edge and starts again at its far edge.
    std::vector<glm::dvec2> skipRanges;
    /// Quads along the strip: `segmentCount` when above 0 (shared out over the pieces between skip
    /// ranges, at least one each), otherwise `segmentsPerUnit` per world unit of each piece (at least one).
    int segmentCount = 0;
    float segmentsPerUnit = 0.5f;
    /// Adds the underside as separate, downward-facing triangles.
    bool doubleSided = false;
    /// Stands the strip up, for wall colliders: each ring rises `width` along the normal from
    /// position + right · offset, and the strip faces left (the other side too when `doubleSided`).
    bool upright = false;
    SplineSpace space = SplineSpace::Local;

    /// Fills `out` (cleared first, capacity kept): u runs 0 (left) to 1 (right), v is the world
    /// distance along the spline from the clip start. A clip range skipped entirely gives an empty
    /// strip and true. Returns false, with `out` empty and the reason in `error`, when
    /// the spline or the settings cannot make a strip.
    bool Build(const Spline& spline, MeshData& out, std::string* error = nullptr) const;
};

}  // namespace Engine
