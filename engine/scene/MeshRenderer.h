#pragma once

#include <glm/glm.hpp>
#include <optional>

#include "engine/core/Component.h"
#include "engine/scene/Material.h"

namespace Engine {

/// Draws the MeshFilter on the same object with a shared material.
class MeshRenderer : public Component {
public:
    MaterialRef material;
    /// A per-renderer colour that replaces the material's colour without copying the material.
    std::optional<glm::vec4> colorOverride;
    /// Drawn later (on top) when higher; ties keep scene order.
    int sortingOrder = 0;
    bool castShadows = true;
    /// Set when this renderer's mesh went into a static batch: it is no longer drawn on its own.
    bool batched = false;

    /// The material's name, or empty without a material.
    const std::string& MaterialName() const;
    glm::vec4 Color() const;
};

}  // namespace Engine
