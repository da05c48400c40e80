/*
 * Leaves Flush empty, as the desktop has no copy to start.
 */
#include "engine/services/StorageSync.h"

namespace Engine {

void StorageSync::Flush() {}

}  // namespace Engine
