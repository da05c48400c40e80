#include "engine/render/GlFunctions.h"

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

}  // namespace Engine
