#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"

namespace Engine {

/// Text shown in the world at this object's position (gate labels, names over cars). The text may carry
/// the rich-text tags the UI understands. On screen a line keeps between `minScreenHeight` and
/// `maxScreenHeight` of the screen's height whatever its distance, fades out before it reaches the camera
/// or the screen's edge, and fades where a nearer label (or one of higher `priority`) already stands.
class TextLabel : public Component {
public:
    std::string text;
    glm::vec4 color{1, 1, 1, 1};
    /// Height of a line in world units.
    float size = 2.0f;
    /// Turns to face the camera instead of keeping the object's rotation.
    bool billboard = false;
    /// Limits of a line's height as a share of the screen's height; the world size applies between them.
    float minScreenHeight = 0.018f;
    float maxScreenHeight = 0.05f;
    /// World units in front of the near plane over which the label fades in.
    float nearFade = 4.0f;
    /// Labels of higher priority keep their place over nearer ones of lower priority.
    int priority = 0;
    /// Off: the label neither fades for other labels nor makes them fade.
    bool declutter = true;
};

}  // namespace Engine
