/*
 * Lets code trigger a button through the same handler that a pointer click reaches.
 */
#include "engine/ui/UiButton.h"

namespace Engine {

Event<> UiButton::onAnyClick;

void UiButton::Click() {
    if (IsInteractable()) {
        OnPointerClick();
    }
}

}  // namespace Engine
