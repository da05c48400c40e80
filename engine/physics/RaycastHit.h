#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/physics/BodyId.h"

namespace Engine {

/// The closest body a ray met.
struct RaycastHit {
    BodyId body;
    uint64_t userData = 0;
    glm::vec3 point{0.0f};
    /// Unit surface normal at `point`, facing the ray's origin side.
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    /// From the ray's origin to `point`, world units.
    float distance = 0.0f;
};

}  // namespace Engine
