#pragma once

#include <filesystem>

namespace GamePlay::Track::Content {

/// Where the game's content lives: $DRIFT_ASSETS when set, else `assets` next to the executable or one
/// folder up, else the source tree's assets compiled in.
std::filesystem::path FindAssetsDirectory();

/// The track parts' folder inside the assets directory.
inline std::filesystem::path TracksDirectory(const std::filesystem::path& assets) {
    return assets / "tracks";
}

}  // namespace GamePlay::Track::Content
