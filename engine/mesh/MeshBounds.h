#pragma once

#include <glm/vec3.hpp>

namespace Engine {

/// Axis-aligned box around a set of points. Starts empty; `Extend` grows it to include a point.
struct MeshBounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    bool empty = true;

    void Extend(const glm::vec3& point);
    glm::vec3 Size() const { return empty ? glm::vec3(0.0f) : max - min; }
    glm::vec3 Center() const { return empty ? glm::vec3(0.0f) : (min + max) * 0.5f; }
};

}  // namespace Engine
