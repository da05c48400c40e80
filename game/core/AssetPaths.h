#pragma once

#include <filesystem>

namespace Core {

/// Where the game's content lives: $DRIFT_ASSETS, else an assets/ folder beside (or above) the
/// executable, else the source tree's assets/ the build was made from.
class AssetPaths {
public:
    static std::filesystem::path Root();
    static std::filesystem::path Get(const std::filesystem::path& relative) { return Root() / relative; }
    /// Replaces the lookup (tests).
    static void SetRoot(std::filesystem::path root);
};

}  // namespace Core
