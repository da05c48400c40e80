/*
 * Gives a renderer's material name and colour, falling back to an empty name and white without a
 * material.
 */
#include "engine/scene/MeshRenderer.h"

namespace Engine {

const std::string& MeshRenderer::MaterialName() const {
    static const std::string none;
    return material ? material->name : none;
}

glm::vec4 MeshRenderer::Color() const {
    if (colorOverride) {
        return *colorOverride;
    }
    return material ? material->color : glm::vec4(1);
}

}  // namespace Engine
