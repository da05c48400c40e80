/*
 * Tries each source in turn and returns the first that fits; the environment variable and the
 * compiled-in path are returned without checking that they exist.
 */
#include "game/track/content/ContentDirectory.h"

#include <cstdlib>

namespace GamePlay::Track::Content {
namespace fs = std::filesystem;

fs::path FindAssetsDirectory() {
    if (const char* env = std::getenv("DRIFT_ASSETS"); env && *env) {
        return env;
    }
    // Passing an error code makes a failed lookup fall through to the next source instead of
    // throwing.
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        for (const fs::path& candidate :
             {exe.parent_path() / "assets", exe.parent_path().parent_path() / "assets"}) {
            if (fs::is_directory(candidate / "tracks", ec)) {
                return candidate;
            }
        }
    }
    return DRIFT_SOURCE_ASSETS;
}

}  // namespace GamePlay::Track::Content
