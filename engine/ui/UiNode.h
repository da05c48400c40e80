#pragma once

#include <glm/mat3x3.hpp>

#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiRect.h"

namespace Engine {

class RectTransform;
class SceneObject;

/// One element of a canvas as resolved for this frame: where it is on screen and what its ancestors
/// allow. Canvas::Walk hands these out; RectTransform::Resolve computes one alone.
struct UiNode {
    SceneObject* object = nullptr;
    /// Null for an object without a RectTransform: it takes its parent's rectangle.
    RectTransform* rect = nullptr;
    /// Local space (canvas units, origin at the pivot) to screen pixels (bottom-left origin).
    glm::mat3 toScreen{1.0f};
    UiRect localRect;
    /// Product of the canvas groups above and on the element.
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    /// Scissor from clipping ancestors.
    UiClip clip;
    /// Screen pixels per canvas unit.
    float pixelsPerUnit = 1.0f;

    /// The node of `child`, an object directly under this node's object.
    UiNode Child(SceneObject& child) const;
    /// Screen-space corners: lower-left, lower-right, upper-right, upper-left (before rotation).
    void ScreenCorners(glm::vec2 out[4]) const;
    /// The point is inside the rectangle (in its own rotated, scaled frame) and inside the clip.
    bool Contains(const glm::vec2& screenPoint) const;
};

}  // namespace Engine
