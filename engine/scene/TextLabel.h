#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"

namespace Engine {

/// Text shown in the world at this object's position (gate labels, names over cars). The text may carry
/// the rich-text tags the UI understands.
class TextLabel : public Component {
public:
    std::string text;
    glm::vec4 color{1, 1, 1, 1};
    /// Height of a line in world units.
    float size = 2.0f;
    /// Turns to face the camera instead of keeping the object's rotation.
    bool billboard = false;
};

}  // namespace Engine
