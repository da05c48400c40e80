#include "engine/ui/UiButton.h"

namespace Engine {

void UiButton::Click() {
    if (IsInteractable()) {
        OnPointerClick();
    }
}

}  // namespace Engine
