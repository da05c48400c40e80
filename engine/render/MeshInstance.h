#pragma once

// Internal to the renderer.

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

namespace Engine {

/// What differs between the instances of one mesh drawn in one call: where it is and its colour.
struct MeshInstance {
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};
};

}  // namespace Engine
