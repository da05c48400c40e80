#pragma once

#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace Engine {

class UiSystem;
struct UiDrawList;
struct UiNode;

/// What a graphic needs to append its triangles: the list, its resolved node, the tint of a button
/// state on the same object, and the UI's fonts and sprites.
struct UiPaint {
    UiDrawList& list;
    const UiNode& node;
    glm::vec4 tint{1.0f};
    UiSystem& ui;

    /// `color` tinted and faded by the canvas groups above.
    glm::vec4 Final(const glm::vec4& color) const;
};

/// Base of what a canvas draws on an element (images, text). One graphic per object; it fills the
/// element's rectangle. A graphic is also what pointer hits land on.
class UiGraphic : public Component {
public:
    /// Straight-alpha RGBA 0..1.
    glm::vec4 color{1.0f};
    /// Pointer hits stop on this graphic (and go to the nearest button or field above it).
    bool raycastTarget = true;

    float Alpha() const { return color.w; }
    void SetAlpha(float alpha) { color.w = alpha; }

    /// Appends this graphic's triangles for this frame.
    virtual void Populate(const UiPaint& paint) = 0;
};

}  // namespace Engine
