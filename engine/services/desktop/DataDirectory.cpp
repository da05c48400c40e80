/*
 * Finds the desktop's default data folder by passing XDG_DATA_HOME and HOME to Resolve, with an
 * unset variable as an empty view.
 */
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

}  // namespace Engine
