#include "engine/services/DataDirectory.h"

#include <cstdlib>

namespace Engine {
namespace {

std::string_view Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

}  // namespace

std::filesystem::path DataDirectory::Default() {
    return Resolve(Environment("XDG_DATA_HOME"), Environment("HOME"));
}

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
