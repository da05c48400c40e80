#pragma once

#include <string>

#include "engine/scene/Material.h"

namespace GamePlay::Track::Content {

/// The track's shared materials, one instance per name for the whole run, so renderers of one
/// material can be batched together.
class TrackMaterials {
public:
    static constexpr const char* ROAD = "TrackRoad";
    static constexpr const char* ROAD_DARK = "TrackRoadDark";
    static constexpr const char* KERB = "TrackKerb";
    static constexpr const char* WALL = "TrackWall";
    static constexpr const char* BLOCK = "TrackBlock";
    static constexpr const char* COIN = "TrackCoin";
    static constexpr const char* CONE = "TrackCone";
    static constexpr const char* GATE = "TrackGate";
    static constexpr const char* LINE = "TrackLine";
    static constexpr const char* FINISH_LINE = "TrackFinishLine";
    static constexpr const char* ZONE = "TrackDriftZone";
    static constexpr const char* ZONE_FILL = "TrackDriftZoneFill";
    static constexpr const char* RAMP = "TrackRamp";
    static constexpr const char* PLATFORM = "TrackPlatform";
    static constexpr const char* CHARACTER = "TrackCharacter";
    static constexpr const char* DECORATION = "TrackDecoration";
    static constexpr const char* SCALE_BLOCK = "TrackScaleBlock";

    /// The material named `name`; an unknown name gets a plain grey material of that name.
    static Engine::MaterialRef Get(const std::string& name);
};

}  // namespace GamePlay::Track::Content
