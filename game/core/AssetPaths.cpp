/*
 * Finds the content folder anew on each call, trying the override, the environment variable, the
 * folders by the executable and the build's source path in that order.
 */
#include "game/core/AssetPaths.h"

#include <cstdlib>
#include <optional>
#include <system_error>

namespace Core {
namespace {

std::optional<std::filesystem::path>& Override() {
    static std::optional<std::filesystem::path> root;
    return root;
}

std::filesystem::path ExecutableDir() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // On failure the empty path makes Root skip the executable's folders instead of testing paths
    // relative to the working directory.
    return ec ? std::filesystem::path() : exe.parent_path();
}

}  // namespace

void AssetPaths::SetRoot(std::filesystem::path root) {
    Override() = std::move(root);
}

std::filesystem::path AssetPaths::Root() {
    if (Override()) {
        return *Override();
    }
    if (const char* env = std::getenv("DRIFT_ASSETS"); env && *env) {
        return env;
    }
    const auto dir = ExecutableDir();
    std::error_code ec;
    for (const auto& candidate : {dir / "assets", dir / ".." / "assets"}) {
        // A candidate counts only if it holds a tracks folder; the error-code overload makes a
        // failed check false instead of throwing.
        if (!dir.empty() && std::filesystem::is_directory(candidate / "tracks", ec)) {
            return candidate;
        }
    }
    return DRIFT_SOURCE_ASSETS;
}

}  // namespace Core
