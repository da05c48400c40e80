/*
 * Writes the vertical placement of its active children straight into their transforms, each time
 * the UiSystem it registered with asks.
 */
#include "engine/ui/UiVerticalLayout.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

void UiVerticalLayout::Awake() {
    GetScene().Extension<UiSystem>().Register(*this);
}

void UiVerticalLayout::Apply() const {
    float y = -paddingTop;
    for (SceneObject* child : GetSceneObject().Children()) {
        RectTransform* rect = child->GetComponent<RectTransform>();
        // A skipped child takes no room, so the rows below close up.
        if (!rect || !child->ActiveSelf() || child->DestroyQueued()) {
            continue;
        }
        rect->anchorMin.y = 1.0f;
        rect->anchorMax.y = 1.0f;
        rect->pivot.y = 1.0f;
        rect->anchoredPosition.y = y;
        // With paddingTop 10, spacing 5 and a first row of height 40, the rows start at -10 and
        // -55.
        y -= rect->sizeDelta.y + spacing;
    }
}

}  // namespace Engine
