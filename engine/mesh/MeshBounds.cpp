/*
 * Grows an axis-aligned box point by point, the first point replacing the placeholder zero
 * corners.
 */
#include "engine/mesh/MeshBounds.h"

#include <glm/common.hpp>

namespace Engine {

void MeshBounds::Extend(const glm::vec3& point) {
    if (empty) {
        min = max = point;
        empty = false;
        return;
    }
    min = glm::min(min, point);
    max = glm::max(max, point);
}

}  // namespace Engine
