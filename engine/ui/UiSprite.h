#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

namespace Engine {

/// A region of a UI texture: which texture, where in it, and its size in pixels (for aspect).
struct UiSprite {
    uint32_t texture = 0;
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{1.0f};
    glm::vec2 pixelSize{1.0f};

    float Aspect() const { return pixelSize.y > 0 ? pixelSize.x / pixelSize.y : 1.0f; }
};

}  // namespace Engine
