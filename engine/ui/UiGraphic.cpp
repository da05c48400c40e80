/*
 * Computes a graphic's final colour, clamping the tinted colour to 0..1 before the node's alpha
 * scales its w.
 */
#include "engine/ui/UiGraphic.h"

#include <algorithm>

#include "engine/ui/UiNode.h"

namespace Engine {

glm::vec4 UiPaint::Final(const glm::vec4& color) const {
    glm::vec4 out = glm::clamp(color * tint, glm::vec4(0.0f), glm::vec4(1.0f));
    out.w *= node.alpha;
    return out;
}

}  // namespace Engine
