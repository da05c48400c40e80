/*
 * Keeps committed text and IME composition apart and mirrors both into a label. Incoming text is
 * cleaned, and edits of the committed text go through Commit, which applies the limit, refreshes
 * the label and reports a change. Focus is recorded twice, as a flag here and as a handle in
 * UiInput, so activating and deactivating update both.
 */
#include "engine/ui/UiInputField.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "engine/ui/Utf8.h"

namespace Engine {

void UiInputField::Awake() {
    if (!textComponent) {
        textComponent = GetSceneObject().GetComponentInChildren<UiText>(true);
    }
    RefreshDisplay();
}

void UiInputField::OnDisable() {
    DeactivateInputField();
    UiSelectable::OnDisable();
}

std::string UiInputField::Clean(std::string_view utf8) const {
    std::u32string codes = Utf8::Decode(utf8);
    // Removes line breaks and tabs too: "a", tab, "b" becomes "ab".
    std::erase_if(codes, [](char32_t c) { return c < 0x20 || c == 0x7F; });
    return Utf8::Encode(codes);
}

void UiInputField::Commit(std::string text) {
    if (characterLimit > 0) {
        std::u32string codes = Utf8::Decode(text);
        // Cutting decoded code points never splits a multi-byte character: with a limit of 2,
        // "añb" becomes "añ".
        if (codes.size() > characterLimit) {
            codes.resize(characterLimit);
            text = Utf8::Encode(codes);
        }
    }
    // Compared after the cut, so typing into a full field raises no event. The display is
    // refreshed anyway, because the caller may have just cleared the composition.
    const bool changed = text != text_;
    text_ = std::move(text);
    RefreshDisplay();
    if (changed) {
        onValueChanged.Invoke(text_);
    }
}

void UiInputField::SetText(std::string_view utf8) {
    composition_.clear();
    Commit(Clean(utf8));
}

void UiInputField::ActivateInputField() {
    if (focused_ || !IsInteractable()) {
        return;
    }
    // Ends the previous field's edit first, so its onEndEdit fires before this field counts as
    // focused.
    GetScene().Extension<UiSystem>().Input().SetFocus(this);
    focused_ = true;
    RefreshDisplay();
}

void UiInputField::DeactivateInputField() {
    if (!focused_) {
        return;
    }
    // Cleared before anything else, so a nested call, such as from an onEndEdit listener, returns
    // at once and the event fires once per focus.
    focused_ = false;
    composition_.clear();
    GetScene().Extension<UiSystem>().Input().ClearFocus(*this);
    RefreshDisplay();
    onEndEdit.Invoke(text_);
}

void UiInputField::InsertText(std::string_view utf8) {
    if (!focused_) {
        return;
    }
    composition_.clear();
    Commit(text_ + Clean(utf8));
}

void UiInputField::SetComposition(std::string_view utf8) {
    if (!focused_) {
        return;
    }
    composition_ = Clean(utf8);
    RefreshDisplay();
}

void UiInputField::Backspace() {
    if (!focused_ || !composition_.empty()) {
        return;
    }
    // Edited in a copy because Commit detects a change by comparing with `text_`.
    std::string shorter = text_;
    if (Utf8::PopBack(shorter)) {
        Commit(std::move(shorter));
    }
}

void UiInputField::RefreshDisplay() {
    if (UiText* label = textComponent.Get()) {
        label->settings.richText = false;
        label->text = text_ + composition_;
        // Marks count code points, not bytes: text "é" with composition "ab" gives 1 and 3.
        label->markedBegin = Utf8::CountCodePoints(text_);
        label->markedEnd = label->markedBegin + Utf8::CountCodePoints(composition_);
        label->showCaret = focused_;
        label->settings.overflow = focused_ ? UiTextOverflow::KeepEnd : UiTextOverflow::Ellipsis;
    }
    // A placeholder on the field's own object is skipped, since hiding it would switch off the
    // field.
    if (UiText* hint = placeholder.Get(); hint && &hint->GetSceneObject() != &GetSceneObject()) {
        hint->GetSceneObject().SetActive(text_.empty() && composition_.empty() && !focused_);
    }
}

}  // namespace Engine
