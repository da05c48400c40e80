#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/mesh/MeshData.h"

namespace GamePlay::Track::Content {

/// The procedural meshes of the track's templates. Profiles for spline extrusion run along +z from
/// 0 to 1 in `slices` steps, x across, y up; other meshes are unit-sized around their origin.
class TrackMeshes {
public:
    /// The road: one unit wide (-0.5..0.5), driving surface at y = 0 and a slab edge down to -0.8. Its
    /// kerbs are a mesh of their own (RoadKerbsController), drawn in their own material.
    static Engine::MeshData RoadProfile(int slices);
    /// A solid wall cross-section 0.6 wide, 0 to 1 high (scaled by the wall height).
    static Engine::MeshData WallProfile(int slices);
    /// A slab one unit wide, top at 0, one unit deep.
    static Engine::MeshData SlabProfile(int slices);
    /// A flat strip one unit wide, a little above the road, for drift-zone overlays.
    static Engine::MeshData OverlayProfile(int slices);

    /// Cross-section `outline` (x, y points, running up the left side, over the top from left to right
    /// and down the right) swept along z 0..1; each edge gets its own normals, pointing out of the shape,
    /// so it keeps hard edges.
    static Engine::MeshData Sweep(const std::vector<glm::vec2>& outline, bool closed, int slices);

    /// A unit cube centred on the origin.
    static Engine::MeshData Box();
    /// A kicker: x -0.5..0.5, rising from y = 0 at z = 0 to y = 1 at z = 1, with a back face.
    static Engine::MeshData Wedge();
    /// A coin: a disc of radius 1 facing along z, 0.28 thick at its raised rim and 0.16 across its face.
    static Engine::MeshData Coin();
    /// A cone of base radius 0.5 standing 1 high on the origin.
    static Engine::MeshData Cone();
};

}  // namespace GamePlay::Track::Content
