#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "game/track/content/TrackPartData.h"

namespace GamePlay::Track::Content {

/// Reads and validates one part file. Every problem is reported as "<file>: <field>: <problem>".
/// Coordinates lie within ±JsonFields::MAX_COORDINATE, and a road within MAX_POINTS and
/// MAX_ROAD_LENGTH, so that no file makes the track's meshes run away.
class TrackPartLoader {
public:
    static constexpr size_t MAX_POINTS = 1000;
    /// World units along the control points; parts run a few hundred.
    static constexpr double MAX_ROAD_LENGTH = 10000.0;
    /// Heading tolerance at the road's ends, degrees: parts are joined without rotation.
    static constexpr double END_HEADING_TOLERANCE = 1.0;
    static constexpr int MIN_ROAD_POINTS = 4;

    /// The part in `file`, or nothing with the reason in `error`.
    static std::optional<TrackPartData> LoadFile(const std::filesystem::path& file, std::string& error);
    /// The part described by `json`; `file` only names it in messages.
    static std::optional<TrackPartData> Parse(const nlohmann::json& json, const std::string& file,
                                              std::string& error);

    static const char* PoolName(PartType pool);
    static const char* KindName(PartKind kind);
};

}  // namespace GamePlay::Track::Content
