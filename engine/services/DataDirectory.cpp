/*
 * Picks the save folder: home "/home/u" with an empty first value gives
 * "/home/u/.local/share/drift"; both empty gives a relative path.
 */
#include "engine/services/DataDirectory.h"

namespace Engine {

std::filesystem::path DataDirectory::Resolve(std::string_view xdgDataHome, std::string_view home) {
    if (!xdgDataHome.empty()) {
        return std::filesystem::path(xdgDataHome) / "drift";
    }
    if (!home.empty()) {
        return std::filesystem::path(home) / ".local" / "share" / "drift";
    }
    return "drift-data";
}

}  // namespace Engine
