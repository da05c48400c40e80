#pragma once

#include "engine/core/Event.h"
#include "engine/ui/UiSelectable.h"

namespace Engine {

/// A button: `onClick` fires when a pointer went down and came up over it while it was
/// interactable. Pressing, then releasing elsewhere, does nothing.
class UiButton : public UiSelectable {
public:
    Event<> onClick;
    /// Raised after any button's onClick, for effects every button shares (the click sound).
    static Event<> onAnyClick;

    /// Clicks from code (tests, keyboard shortcuts), under the same interactable rule.
    void Click();

protected:
    void OnPointerClick() override {
        onClick.Invoke();
        onAnyClick.Invoke();
    }
};

}  // namespace Engine
