/*
 * Decides whether an element reacts to the pointer by checking its own state and then the canvas
 * groups from its object upwards, and picks the tint that follows from the answer.
 */
#include "engine/ui/UiSelectable.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

namespace Engine {

bool UiSelectable::IsInteractable() const {
    if (!interactable || !IsActiveAndEnabled()) {
        return false;
    }
    for (const SceneObject* object = &GetSceneObject(); object; object = object->Parent()) {
        const CanvasGroup* group = object->GetComponent<CanvasGroup>();
        if (!group || !group->Enabled()) {
            continue;
        }
        if (!group->interactable) {
            return false;
        }
        // Tested after the group's own flag, so a group that cuts off its parents can still block
        // the element itself.
        if (group->ignoreParentGroups) {
            break;
        }
    }
    return true;
}

glm::vec4 UiSelectable::CurrentTint() const {
    if (!IsInteractable()) {
        return disabledTint;
    }
    return IsPressed() ? pressedTint : glm::vec4(1.0f);
}

// Forgets the press, so an element enabled again later does not show as held.
void UiSelectable::OnDisable() {
    pressed_ = false;
    over_ = false;
}

}  // namespace Engine
