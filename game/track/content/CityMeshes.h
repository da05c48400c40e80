#pragma once

#include <array>
#include <cstdint>

#include "engine/mesh/MeshData.h"

namespace GamePlay::Track::Content {

/// The low-poly city far below the track: buildings on a grid around the origin, with the ground under
/// them. The layout comes from a seed through a hash, not the game's random generator, so building the
/// city never changes a race, and one seed always gives the same city.
class CityMeshes {
public:
    /// Tints the buildings are split into, palest first; each tint is one mesh, drawn in one call.
    static constexpr int TINTS = 4;
    /// Blocks along x and along z, and the distance between block centres.
    static constexpr int COLUMNS = 22;
    static constexpr int ROWS = 34;
    static constexpr float SPACING = 58.0f;

    /// Every mesh of one city, in its local space, ground at y = 0.
    struct City {
        /// Buildings with their roofs and the landmarks, by tint.
        std::array<Engine::MeshData, TINTS> buildings;
        /// Bands of lit windows round the buildings, one for each storey with its lights on, standing
        /// just proud of the faces.
        Engine::MeshData windows;
    };

    /// The city of `seed`: heights, footprints, roofs, windows and where the landmarks stand.
    static City Build(uint32_t seed);
    /// A flat ground under the whole city at y = 0.
    static Engine::MeshData Ground();
};

}  // namespace GamePlay::Track::Content
