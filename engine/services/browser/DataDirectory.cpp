#include "engine/services/DataDirectory.h"

namespace Engine {

std::filesystem::path DataDirectory::Default() {
    // web/storage.js mounts the page's IndexedDB here and loads it before the game starts.
    return "/save";
}

}  // namespace Engine
