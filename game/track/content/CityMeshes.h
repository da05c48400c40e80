#pragma once

#include "engine/mesh/MeshData.h"

namespace GamePlay::Track::Content {

/// The low-poly city far below the track: boxes of buildings on a grid around the origin, with the
/// ground under them. The layout is fixed (a hash, not the game's random generator, so building the
/// city never changes a race).
class CityMeshes {
public:
    /// Tints the buildings are split into; each tint is one mesh, drawn in one call.
    static constexpr int TINTS = 4;
    /// Blocks along x and along z, and the distance between block centres.
    static constexpr int COLUMNS = 22;
    static constexpr int ROWS = 34;
    static constexpr float SPACING = 58.0f;

    /// The buildings of tint `tint` (0..TINTS-1), in the city's local space, ground at y = 0.
    static Engine::MeshData Buildings(int tint);
    /// A flat ground under the whole city at y = 0.
    static Engine::MeshData Ground();
};

}  // namespace GamePlay::Track::Content
