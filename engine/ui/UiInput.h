#pragma once

#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Handle.h"
#include "engine/ui/UiRect.h"

namespace Engine {

class SceneObject;
class UiInputField;
class UiSelectable;
class UiSystem;

/// Pointer and keyboard input for the screen UI. The app feeds it screen pixels with the origin at
/// the bottom-left (flip SDL's y: y = height - 1 - sdlY) and the text events of its platform. A
/// pointer goes to the topmost graphic under it that takes hits, then to the nearest button or field
/// on or above that graphic; whatever is under a hit graphic gets nothing. Several pointers (touches)
/// are tracked by id.
class UiInput {
public:
    explicit UiInput(UiSystem& ui) : ui_(ui) {}

    /// True when the pointer landed on the UI (the game may then ignore it).
    bool PointerDown(const glm::vec2& screen, int pointerId = 0);
    void PointerMove(const glm::vec2& screen, int pointerId = 0);
    /// Clicks what was pressed if the pointer is still over it and it is still interactable.
    void PointerUp(const glm::vec2& screen, int pointerId = 0);

    /// Committed text (SDL_TEXTINPUT) for the focused field.
    void TextInput(std::string_view utf8);
    /// The IME's composition in progress (SDL_TEXTEDITING); empty clears it.
    void TextEditing(std::string_view utf8);
    void Backspace();
    /// Enter or the keyboard's done key.
    void Submit();

    /// A field is focused: the app should have platform text input on (SDL_StartTextInput) while true.
    bool WantsTextInput() const;
    /// Screen bounds of the focused field (for the IME's candidate window); empty without focus.
    UiRect TextInputRect() const;
    UiInputField* Focused() const { return focused_.Get(); }

    /// The topmost object whose graphic takes hits at `screen`, or null.
    SceneObject* Raycast(const glm::vec2& screen) const;
    /// The selectable a hit at `screen` goes to, or null.
    UiSelectable* HandlerAt(const glm::vec2& screen) const;

private:
    friend class UiInputField;

    struct Pointer {
        int id = 0;
        Handle<UiSelectable> pressed;
    };

    void SetFocus(UiInputField* field);
    void ClearFocus(const UiInputField& field);
    Pointer* Find(int pointerId);

    UiSystem& ui_;
    std::vector<Pointer> pointers_;
    Handle<UiInputField> focused_;
};

}  // namespace Engine
