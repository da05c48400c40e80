/*
 * Looks up the listed GL functions by name, stopping at the first one missing, and streams data
 * into buffers that grow on demand.
 */
#include "engine/render/GlFunctions.h"

#include <algorithm>

namespace Engine {

bool GlFunctions::Load(void* (*loader)(const char* name), std::string* error) {
#define DRIFT_GL_LOAD(type, name)                      \
    name = reinterpret_cast<type>(loader("gl" #name)); \
    if (!name) {                                       \
        if (error) {                                   \
            *error = "the GL context lacks gl" #name;  \
        }                                              \
        return false;                                  \
    }
    DRIFT_GL_FUNCTIONS(DRIFT_GL_LOAD)
#undef DRIFT_GL_LOAD
    return true;
}

void GlFunctions::StreamData(GLenum target, const void* data, size_t bytes, size_t& capacity) const {
    if (bytes > capacity) {
        // At least doubling keeps reallocations rare: from 1000 bytes, a need of 1200 gives 2000
        // and one of 5000 gives 5000.
        capacity = std::max(bytes, capacity * 2);
        BufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
    }
    BufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace Engine
