#pragma once

#include <optional>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UiNode.h"
#include "engine/ui/UiRect.h"

namespace Engine {

class Canvas;

/// The layout of a UI element inside its parent's rectangle, in canvas units (y up):
/// the anchors are fractions of the parent rectangle; where they coincide the element has size
/// `sizeDelta`, where they differ it stretches with the parent and `sizeDelta` adds to that span.
/// The pivot (fraction of the element's own size) sits at the anchor point plus `anchoredPosition`.
/// Rotation and scale come from the object's Transform: its local scale x/y and its rotation about z
/// (roll), applied around the pivot, so scale tweens and rotations of scene objects work on UI too.
/// The Transform's position is not used on a canvas.
class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};
    /// Clip the children to this element's screen bounds (axis-aligned).
    bool clipChildren = false;

    void SetAnchors(const glm::vec2& min, const glm::vec2& max) {
        anchorMin = min;
        anchorMax = max;
    }
    /// Fills the parent: anchors at the corners, no size delta, no offset.
    void Stretch();

    /// This element's rectangle in its own space (origin at the pivot) inside `parentRect`.
    UiRect RectIn(const UiRect& parentRect) const;
    /// Own space to the parent's space inside `parentRect`: pivot placement, rotation, scale.
    glm::mat3 LocalMatrix(const UiRect& parentRect) const;

    /// The element as its canvas places it now; nothing when it is not under a canvas.
    std::optional<UiNode> Resolve() const;
    /// Own rectangle in its own space; empty when not under a canvas.
    UiRect Rect() const;
    /// Axis-aligned screen bounds in pixels (bottom-left origin).
    UiRect ScreenBounds() const;
    bool ContainsScreenPoint(const glm::vec2& screenPoint) const;
    /// The nearest canvas above (or on) this object.
    Canvas* GetCanvas() const;
};

}  // namespace Engine
