#pragma once

#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace Engine {

class UiInput;

/// Base of the elements a pointer presses (buttons, input fields). Pointer hits land on graphics and
/// go to the nearest selectable on the hit object or above it. While pressed with the pointer over it,
/// the graphic on the same object is tinted with `pressedTint`; when not interactable, `disabledTint`.
class UiSelectable : public Component {
public:
    bool interactable = true;
    glm::vec4 pressedTint{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledTint{0.78f, 0.78f, 0.78f, 0.5f};

    /// Its own flag, enabled and active, and every canvas group above it allows interaction.
    bool IsInteractable() const;
    /// Held down by a pointer that is over it right now.
    bool IsPressed() const { return pressed_ && over_; }
    /// The tint for its current state.
    glm::vec4 CurrentTint() const;

    void OnDisable() override;

protected:
    /// A press and release both over this element, while interactable.
    virtual void OnPointerClick() {}

private:
    friend class UiInput;

    bool pressed_ = false;
    bool over_ = false;
};

}  // namespace Engine
