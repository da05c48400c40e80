#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/mesh/MeshData.h"
#include "engine/spline/SplineSample.h"

namespace Engine {

class Spline;

/// One profile mesh laid along a spline by `SplineMeshExtruder`.
struct ExtrusionChannel {
    /// The piece to bend: x across (one unit wide, -0.5..0.5, for a road), y up, running along +z.
    /// Its z extent is stretched over one repeat's share of the clipped range, so it needs enough
    /// z slices of its own to follow the curve (or a higher `repeatCount`).
    MeshData profile;
    /// Cross-section scale: x across (multiplied by the point size there), y up.
    glm::vec2 scale{1.0f, 1.0f};
    /// Copies of the profile laid end to end over the clipped range; at least 1.
    int repeatCount = 1;
    /// Shift of the whole cross-section: x sideways (along right, not scaled by size), y up.
    glm::vec2 offset{0.0f, 0.0f};
};

/// Bends profile meshes along a spline: a profile vertex (x, y, z) lands at
/// position + right · (x · scale.x · size + offset.x) + normal · (y · scale.y + offset.y) of the sample
/// at its z.
/// Every channel gives `repeatCount` copies of its profile's vertices and triangles, channels
/// one after another in the output.
struct SplineMeshExtruder {
    /// The most vertices one Build makes (tens of MB); a channel that would pass it is left out, so no
    /// spline length or repeat count makes it reserve more.
    static constexpr size_t MAX_VERTICES = 1u << 20;

    std::vector<ExtrusionChannel> channels;
    /// Part of the spline to cover, as percents 0..1, `clipFrom` < `clipTo`.
    double clipFrom = 0.0;
    double clipTo = 1.0;
    /// Percent ranges (x from, y to) inside the clip range that get no mesh, e.g. the gap of a jump.
    /// Each stretch left between them gets its share of every channel's repeats (at least one), so the
    /// pieces end exactly at the gaps' edges.
    std::vector<glm::dvec2> skipRanges;
    /// Local suits a mesh that moves with the spline's object; World suits batching.
    SplineSpace space = SplineSpace::Local;
    /// Offsets each repeat's v by the profile's v range, so a texture runs on instead of restarting.
    bool continueUvs = true;

    /// Fills `out` (cleared first, capacity kept). Profile normals are turned with the bend, which
    /// keeps the profile's hard edges; a profile without normals gets smooth ones. A bad channel is
    /// left out and named in `error`; returns false if anything was left out.
    bool Build(const Spline& spline, MeshData& out, std::string* error = nullptr) const;
};

}  // namespace Engine
