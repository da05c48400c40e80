#include "engine/services/StorageSync.h"

#include <emscripten.h>

namespace Engine {

void StorageSync::Flush() {
    // web/storage.js owns the IndexedDB mount and runs one copy at a time.
    EM_ASM({
        if (Module.driftStorage) {
            Module.driftStorage.flush();
        }
    });
}

}  // namespace Engine
