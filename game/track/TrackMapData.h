#pragma once

#include <vector>

#include "game/track/PartType.h"

namespace GamePlay::Track {

/// The chain of one track: entry i is the part right after entry i - 1 (entry 0 follows the start part).
/// `PartIds[i]` indexes the pool named by `Types[i]`.
struct TrackMapData {
    std::vector<PartType> Types;
    std::vector<int> PartIds;

    TrackMapData() = default;
    /// `length` entries, each SUPER_EASY id 0.
    explicit TrackMapData(int length) : Types(length, PartType::SUPER_EASY), PartIds(length, 0) {}

    int Length() const { return static_cast<int>(Types.size()); }
};

}  // namespace GamePlay::Track
