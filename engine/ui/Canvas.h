#pragma once

#include <functional>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UiNode.h"

namespace Engine {

/// The root of a screen UI tree: every active object under it with a RectTransform is laid out in
/// a rectangle of Size() canvas units and drawn children after parents, siblings in order (later on
/// top).
///
/// Scaling rule: the canvas is designed at `referenceResolution` (1080 × 1920 portrait). The scale
/// factor is the smaller of screenWidth / 1080 and screenHeight / 1920, so the whole reference area
/// always fits: on a taller screen the width matches and the canvas gains height; on a wider screen
/// the height matches and it gains width. Elements anchored to the top or bottom (or sides) stay on
/// those edges; centred elements keep their size relative to the narrower dimension.
class Canvas : public Component {
public:
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    /// Canvases draw in ascending order (then in creation order); higher ones get pointer hits first.
    int sortOrder = 0;

    void Awake() override;

    /// Screen pixels per canvas unit.
    float ScaleFactor() const;
    /// The canvas rectangle in canvas units (at least the reference resolution on both axes).
    glm::vec2 Size() const;
    glm::vec2 ScreenToCanvas(const glm::vec2& screenPoint) const { return screenPoint / ScaleFactor(); }
    glm::vec2 CanvasToScreen(const glm::vec2& canvasPoint) const { return canvasPoint * ScaleFactor(); }

    /// The node of the canvas object itself: the whole canvas rectangle.
    UiNode RootNode() const;
    /// Visits the canvas object and every active object below it, parents first, in draw order.
    void Walk(const std::function<void(const UiNode&)>& visit) const;
    /// No canvas above it; nested canvases draw as part of their root.
    bool IsRoot() const;

private:
    void WalkChildren(const UiNode& node, const std::function<void(const UiNode&)>& visit) const;
};

}  // namespace Engine
