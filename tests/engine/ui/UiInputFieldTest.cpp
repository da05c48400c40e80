/*
 * Checks editing in a text field: gaining and losing focus, typing and deleting, input method
 * composition, and how the text is shown. Taps and text go through the scene's UI input, which
 * passes typing to the field in focus. The field keeps the committed text and writes what should
 * be visible into a UiText, so the tests compare both. Leaving the field or submitting ends the
 * edit and reports the text once, while text set from code reports nothing.
 */
#include "engine/ui/UiInputField.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace Engine {
namespace {

using UiTest::UiTestScene;

constexpr glm::vec2 ON_FIELD{540, 960};
constexpr glm::vec2 ELSEWHERE{100, 100};

// A name field: background image, text child, and the end-of-edit results it reported.
class NameField : public ::testing::Test {
protected:
    UiTestScene ui;
    SceneObject& fieldObject = ui.Element("field", ui.canvasObject, {0.5f, 0.5f}, {0, 0}, {600, 100});
    SceneObject& textObject = ui.Element("text", fieldObject, {0.5f, 0.5f}, {0, 0}, {580, 90});
    // The label is attached during member initialisation, before SetUp adds the field, which then
    // picks it up from its child without being told.
    UiText& label = textObject.AddComponent<UiText>();
    // A pointer because the component is added in SetUp; a reference member would have to be bound
    // earlier.
    UiInputField* field = nullptr;
    Object listener;
    std::vector<std::string> ended;

    void SetUp() override {
        fieldObject.AddComponent<UiImage>();
        field = &fieldObject.AddComponent<UiInputField>();
        // Collects every reported text in order, so a test can tell an edit that ended empty from
        // one that never ended.
        field->onEndEdit.Subscribe(listener, [this](const std::string& text) { ended.push_back(text); });
    }

    void Tap(const glm::vec2& at) {
        ui.ui.Input().PointerDown(at);
        ui.ui.Input().PointerUp(at);
    }
};

TEST_F(NameField, ClickFocusesAndAPressElsewhereEndsTheEdit) {
    EXPECT_EQ(field->textComponent.Get(), &label);
    EXPECT_FALSE(ui.ui.Input().WantsTextInput());
    Tap(ON_FIELD);
    EXPECT_TRUE(field->IsFocused());
    EXPECT_TRUE(ui.ui.Input().WantsTextInput());
    EXPECT_GT(ui.ui.Input().TextInputRect().size.x, 0.0f);
    ui.ui.Input().TextInput("Zoë");
    Tap(ELSEWHERE);
    EXPECT_FALSE(ui.ui.Input().WantsTextInput());
    EXPECT_EQ(ended, std::vector<std::string>{"Zoë"});
    // Nothing is in focus any more, so a second press elsewhere must not report the name again.
    Tap(ELSEWHERE);
    EXPECT_EQ(ended.size(), 1u);
}

// The steps run on one field, each starting from the text the last one left, so their order
// matters.
TEST_F(NameField, EditsByCodePoint) {
    struct Step {
        const char* name;
        void (*apply)(UiInput& input);
        const char* text;
    };
    // A backspace removes a whole code point: 字 takes three bytes in UTF-8 and disappears in one
    // step. Of the control string only the exclamation mark stays. The last step presses backspace
    // five times on three characters, and the extra presses do nothing.
    const Step steps[] = {
        {"type", [](UiInput& in) { in.TextInput("Ha"); }, "Ha"},
        {"type Chinese", [](UiInput& in) { in.TextInput("名字"); }, "Ha名字"},
        {"backspace removes one character", [](UiInput& in) { in.Backspace(); }, "Ha名"},
        {"control characters are dropped", [](UiInput& in) { in.TextInput("\n\t!\x7F"); }, "Ha名!"},
        {"invalid bytes become U+FFFD", [](UiInput& in) { in.TextInput("\xFF"); }, "Ha名!\xEF\xBF\xBD"},
        {"backspace twice",
         [](UiInput& in) {
             in.Backspace();
             in.Backspace();
         },
         "Ha名"},
        {"backspace past empty",
         [](UiInput& in) {
             for (int i = 0; i < 5; ++i) {
                 in.Backspace();
             }
         },
         ""},
    };
    Tap(ON_FIELD);
    for (const Step& step : steps) {
        step.apply(ui.ui.Input());
        EXPECT_EQ(field->Text(), step.text) << step.name;
        // The label must follow the field after each step, without a draw in between.
        EXPECT_EQ(label.text, step.text) << step.name;
    }
    ui.ui.Input().Submit();
    EXPECT_EQ(ended, std::vector<std::string>{""});  // an empty name is a name too
}

TEST_F(NameField, CompositionShowsMarkedUntilCommitted) {
    Tap(ON_FIELD);
    ui.ui.Input().TextInput("Ai");
    ui.ui.Input().TextEditing("にほ");
    EXPECT_EQ(field->Text(), "Ai");
    EXPECT_EQ(label.text, "Aiにほ");
    // Marks count code points, not bytes: Ai takes 0 and 1, so the two composed characters are 2
    // up to but not including 4.
    EXPECT_EQ(label.markedBegin, 2u);
    EXPECT_EQ(label.markedEnd, 4u);
    ui.ui.Input().Backspace();  // the IME's own key while composing
    EXPECT_EQ(field->Text(), "Ai");
    // Taken while four characters are shown; after the commit there are four again, so the
    // difference comes from the underline alone.
    const size_t composingTriangles = ui.Draw().TriangleCount();
    ui.ui.Input().TextInput("日本");
    EXPECT_EQ(field->Text(), "Ai日本");
    EXPECT_EQ(field->Composition(), "");
    EXPECT_EQ(label.markedBegin, label.markedEnd);
    // Same glyph count, but the two underline quads are gone.
    EXPECT_EQ(ui.Draw().TriangleCount(), composingTriangles - 4);
    // A composition that was never committed is dropped when focus leaves, and the reported name
    // doesn't contain the x.
    ui.ui.Input().TextEditing("x");
    Tap(ELSEWHERE);
    EXPECT_EQ(ended, std::vector<std::string>{"Ai日本"});
    EXPECT_EQ(label.text, "Ai日本");
}

TEST_F(NameField, IgnoresTypingWithoutFocusOrBeyondTheLimit) {
    // Both ways of inserting text are ignored until the field has focus.
    field->InsertText("nope");
    ui.ui.Input().TextInput("nope");
    EXPECT_EQ(field->Text(), "");
    field->characterLimit = 3;
    Tap(ON_FIELD);
    // The limit counts code points and cuts the input instead of refusing it: three of the six
    // letters stay, which are six bytes.
    ui.ui.Input().TextInput("Бублик");
    EXPECT_EQ(field->Text(), "Буб");
}

TEST_F(NameField, SetTextFromSavedDataEndsNoEdit) {
    // Works without focus, and the line break is removed just as it is for typed text.
    field->SetText("Player 42\n");
    EXPECT_EQ(field->Text(), "Player 42");
    EXPECT_EQ(label.text, "Player 42");
    // Rich text is off, so a name that contains tags appears as typed.
    EXPECT_FALSE(label.settings.richText);
    EXPECT_TRUE(ended.empty());
}

TEST_F(NameField, NotInteractableDoesNotFocus) {
    field->interactable = false;
    Tap(ON_FIELD);
    EXPECT_FALSE(field->IsFocused());
}

TEST_F(NameField, DisablingEndsTheEdit) {
    Tap(ON_FIELD);
    ui.ui.Input().TextInput("Ray");
    // Deactivating the object counts as leaving the field: the typed text is reported and text
    // input is switched off.
    fieldObject.SetActive(false);
    EXPECT_EQ(ended, std::vector<std::string>{"Ray"});
    EXPECT_FALSE(ui.ui.Input().WantsTextInput());
}

TEST(UiInputField, FocusMovesBetweenFields) {
    UiTestScene ui;
    SceneObject& a = ui.Element("a", ui.canvasObject, {0.5f, 0.5f}, {0, 300}, {400, 100});
    SceneObject& b = ui.Element("b", ui.canvasObject, {0.5f, 0.5f}, {0, -300}, {400, 100});
    for (SceneObject* o : {&a, &b}) {
        o->AddComponent<UiImage>();
        // Here the text sits on the field's own object instead of a child.
        o->AddComponent<UiText>();
    }
    UiInputField& first = a.AddComponent<UiInputField>();
    UiInputField& second = b.AddComponent<UiInputField>();
    first.ActivateInputField();
    // The input has one focused field at a time, so activating the second takes the focus from the
    // first.
    second.ActivateInputField();
    EXPECT_FALSE(first.IsFocused());
    EXPECT_EQ(ui.ui.Input().Focused(), &second);
}

TEST_F(NameField, ALongNameStaysInsideTheFieldAndShowsItsEndWhileTyping) {
    field->SetText(std::string(10000, 'W'));
    // True when no drawn glyph crosses the sides of the text's rectangle. Characters cut off by
    // the overflow stay in the list as other kinds and are passed over. Resolve is read without a
    // check, which needs the text to be under a canvas.
    const auto inside = [this](const TextLayoutResult& layout) {
        const UiRect rect = textObject.GetComponent<RectTransform>()->Resolve()->localRect;
        for (const TextGlyph& g : layout.glyphs) {
            if (g.kind == TextGlyph::Kind::Glyph &&
                (g.quad.min.x < rect.min.x - 1e-2f || g.quad.Max().x > rect.Max().x + 1e-2f)) {
                return false;
            }
        }
        return true;
    };
    // Examined in full before the field changes; the layout is requested again after typing rather
    // than read through this reference.
    const TextLayoutResult& resting = label.Layout();
    EXPECT_TRUE(inside(resting));
    EXPECT_TRUE(std::any_of(resting.glyphs.begin(), resting.glyphs.end(),
                            [](const TextGlyph& g) { return g.code == U'\u2026'; }));
    // Focus changes how the long name is cut: at rest it ends in an ellipsis, while typing shows
    // its end with the caret at the right edge.
    Tap(ON_FIELD);
    ui.ui.Input().TextInput("Z");
    const TextLayoutResult& typing = label.Layout();
    const UiRect rect = textObject.GetComponent<RectTransform>()->Resolve()->localRect;
    EXPECT_EQ(typing.glyphs.back().code, U'Z');
    EXPECT_NEAR(typing.caretBottom.x, rect.Max().x, 1e-2f);
}

}  // namespace
}  // namespace Engine
