#pragma once

#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace Engine {
class MeshRenderer;
}

namespace GamePlay::Track {

/// Gives the renderer on its object its own colour through the per-renderer override, so objects of one
/// material still batch together.
class SetMPBColor : public Engine::Component {
public:
    glm::vec4 ObjectColor{1, 1, 1, 1};

    void Start() override;
    void SetColor(Engine::MeshRenderer& mr);
};

}  // namespace GamePlay::Track
