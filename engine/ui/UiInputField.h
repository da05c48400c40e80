#pragma once

#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/UiSelectable.h"

namespace Engine {

class UiText;

/// A one-line text field (the player's name). A click focuses it; while focused it takes typed text
/// through UiInput (or these methods) and shows an uncommitted IME composition underlined after the
/// text. Focus ends with Submit, a press elsewhere, or disabling; then `onEndEdit` fires with the
/// final text. Text is always valid UTF-8 without control characters. Text wider than the label ends
/// in "…" while the field is not focused and shows its end while typing.
class UiInputField : public UiSelectable {
public:
    /// Shows the text; found on this object or below at creation when not set.
    Handle<UiText> textComponent;
    /// Shown instead while the field is empty (optional; a separate object, switched on and off).
    Handle<UiText> placeholder;
    /// Maximum length in code points; 0 for none.
    size_t characterLimit = 0;

    /// Every change of the committed text.
    Event<const std::string&> onValueChanged;
    /// Once per focus, when editing ends, with the final text.
    Event<const std::string&> onEndEdit;

    void Awake() override;
    void OnDisable() override;

    const std::string& Text() const { return text_; }
    /// Replaces the text (cleaned and cut to the limit) without ending an edit.
    void SetText(std::string_view utf8);
    const std::string& Composition() const { return composition_; }
    bool IsFocused() const { return focused_; }

    /// Focuses the field (when interactable), taking the focus from any other field.
    void ActivateInputField();
    /// Ends editing: drops the composition, fires `onEndEdit`. Nothing when not focused.
    void DeactivateInputField();

    /// Commits typed text at the end; replaces the composition. Ignored while not focused.
    void InsertText(std::string_view utf8);
    /// The IME's text in progress, shown marked and not part of Text(); empty clears it.
    void SetComposition(std::string_view utf8);
    /// Deletes the last code point of the committed text. While a composition shows, the IME owns
    /// the key and this does nothing.
    void Backspace();
    /// Enter: ends editing.
    void Submit() { DeactivateInputField(); }

protected:
    void OnPointerClick() override { ActivateInputField(); }

private:
    friend class UiInput;

    std::string Clean(std::string_view utf8) const;
    void Commit(std::string text);
    void RefreshDisplay();

    std::string text_;
    std::string composition_;
    bool focused_ = false;
};

}  // namespace Engine
