/*
 * Routes pointer and text events to UI elements. A press finds the topmost graphic, climbs to its
 * handler and remembers it under the pointer's id; moves and the release compare the handler now
 * under the pointer with that one, and a match on release is the click. Text events go to the one
 * focused field. Targets are kept as handles and checked for null at each use.
 */
#include "engine/ui/UiInput.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiInputField.h"
#include "engine/ui/UiSelectable.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

SceneObject* UiInput::Raycast(const glm::vec2& screen) const {
    const std::vector<Canvas*>& canvases = ui_.Canvases();
    // The last canvas draws on top, and within one the last hit in draw order.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        SceneObject* hit = nullptr;
        (*it)->Walk([&](const UiNode& node) {
            const UiGraphic* graphic = node.object->GetComponent<UiGraphic>();
            if (graphic && graphic->Enabled() && graphic->raycastTarget && node.blocksRaycasts &&
                node.Contains(screen)) {
                // The walk has no early exit: each later match overwrites the earlier one.
                hit = node.object;
            }
        });
        if (hit) {
            return hit;
        }
    }
    return nullptr;
}

// Climbs past disabled selectables to the nearest enabled one. One that is not interactable is
// still returned, so it shields those above it; callers test IsInteractable themselves.
UiSelectable* UiInput::HandlerAt(const glm::vec2& screen) const {
    for (SceneObject* object = Raycast(screen); object; object = object->Parent()) {
        if (UiSelectable* selectable = object->GetComponent<UiSelectable>();
            selectable && selectable->Enabled()) {
            return selectable;
        }
        // Tested after the canvas object's own selectable, so the climb includes the canvas but
        // never goes above it.
        if (object->GetComponent<Canvas>()) {
            break;
        }
    }
    return nullptr;
}

UiInput::Pointer* UiInput::Find(int pointerId) {
    const auto it =
        std::find_if(pointers_.begin(), pointers_.end(), [&](const Pointer& p) { return p.id == pointerId; });
    return it == pointers_.end() ? nullptr : &*it;
}

bool UiInput::PointerDown(const glm::vec2& screen, int pointerId) {
    // Kept apart from the handler: a graphic without a button or field still counts as UI.
    const bool onUi = Raycast(screen) != nullptr;
    UiSelectable* target = HandlerAt(screen);
    // Compared before the interactable test below, so pressing the focused field does not end its
    // edit even when it cannot interact.
    if (UiInputField* field = focused_.Get(); field && field != target) {
        field->DeactivateInputField();
    }
    if (target && !target->IsInteractable()) {
        target = nullptr;
    }
    Pointer* pointer = Find(pointerId);
    if (!pointer) {
        pointers_.push_back({pointerId, {}});
        // Taken after push_back, which may move the vector's elements.
        pointer = &pointers_.back();
    }
    // Covers a second press of the same id without a release between: the earlier target must not
    // stay pressed.
    if (UiSelectable* previous = pointer->pressed.Get()) {
        previous->pressed_ = false;
        previous->over_ = false;
    }
    pointer->pressed = target;
    if (target) {
        target->pressed_ = true;
        target->over_ = true;
    }
    return onUi;
}

void UiInput::PointerMove(const glm::vec2& screen, int pointerId) {
    const Pointer* pointer = Find(pointerId);
    if (UiSelectable* pressed = pointer ? pointer->pressed.Get() : nullptr) {
        // Leaving the pressed element clears the flag and coming back sets it again; the press
        // itself lasts until release.
        pressed->over_ = HandlerAt(screen) == pressed;
    }
}

void UiInput::PointerUp(const glm::vec2& screen, int pointerId) {
    Pointer* pointer = Find(pointerId);
    if (!pointer) {
        return;
    }
    // The handle is copied before its entry is erased, and the entry goes before the click runs,
    // so a click handler that feeds in more input finds this pointer already released.
    const Handle<UiSelectable> pressed = pointer->pressed;
    std::erase_if(pointers_, [&](const Pointer& p) { return p.id == pointerId; });
    UiSelectable* target = pressed.Get();
    if (!target) {
        return;
    }
    const bool wasPressed = target->pressed_;
    target->pressed_ = false;
    target->over_ = false;
    // With two touches on one button, the first release clears `pressed_`, so the second does not
    // click again.
    if (wasPressed && HandlerAt(screen) == target && target->IsInteractable()) {
        target->OnPointerClick();
    }
}

void UiInput::TextInput(std::string_view utf8) {
    if (UiInputField* field = focused_.Get()) {
        field->InsertText(utf8);
    }
}

void UiInput::TextEditing(std::string_view utf8) {
    if (UiInputField* field = focused_.Get()) {
        field->SetComposition(utf8);
    }
}

void UiInput::Backspace() {
    if (UiInputField* field = focused_.Get()) {
        field->Backspace();
    }
}

void UiInput::Submit() {
    if (UiInputField* field = focused_.Get()) {
        field->Submit();
    }
}

bool UiInput::WantsTextInput() const {
    const UiInputField* field = focused_.Get();
    // ActivateInputField calls SetFocus before it sets the field's own flag, so the handle alone
    // does not prove that editing has begun.
    return field && field->IsFocused();
}

UiRect UiInput::TextInputRect() const {
    const UiInputField* field = focused_.Get();
    const RectTransform* rect = field ? field->GetComponent<RectTransform>() : nullptr;
    return rect ? rect->ScreenBounds() : UiRect{};
}

void UiInput::SetFocus(UiInputField* field) {
    if (UiInputField* current = focused_.Get(); current && current != field) {
        // This calls back into ClearFocus, which empties `focused_` before the new field is stored
        // below.
        current->DeactivateInputField();
    }
    focused_ = field;
}

void UiInput::ClearFocus(const UiInputField& field) {
    // A field that does not hold the focus cannot clear another's.
    if (focused_.Get() == &field) {
        focused_.Reset();
    }
}

}  // namespace Engine
