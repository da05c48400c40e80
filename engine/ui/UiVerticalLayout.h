#pragma once

#include "engine/core/Component.h"

namespace Engine {

/// Stacks the active children of its object from the top down (tables, lists): each child with a
/// RectTransform gets a top anchor and pivot on y and its place below the previous one; x is left to
/// the child. Heights are the children's sizeDelta.y. UiSystem applies it every frame before drawing
/// and after LateUpdate, so rows added or removed in a frame are in place for the next pointer hit.
class UiVerticalLayout : public Component {
public:
    /// Canvas units between rows.
    float spacing = 0.0f;
    /// Canvas units above the first row.
    float paddingTop = 0.0f;

    void Apply() const;
    /// Joins the scene's UiSystem, which applies every active layout.
    void Awake() override;
};

}  // namespace Engine
