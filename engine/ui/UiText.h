#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/TextLayout.h"
#include "engine/ui/UiGraphic.h"

namespace Engine {

/// A text label on the screen: UTF-8 text with optional rich-text tags, laid out in the element's
/// rectangle. Glyphs come from the UI's fonts (CJK first, then Latin/Cyrillic fallback); characters no
/// font has draw as outlined boxes. Invalid UTF-8 shows as U+FFFD; nothing in the text can crash it.
class UiText : public UiGraphic {
public:
    std::string text;
    TextSettings settings;

    /// Marked (underlined) characters [markedBegin, markedEnd) of the parsed text, in code points; the
    /// input field marks its uncommitted IME composition this way.
    size_t markedBegin = 0;
    size_t markedEnd = 0;
    /// Draws a caret after the last character.
    bool showCaret = false;
    /// A rim drawn under the glyphs keeps light text readable over a bright scene or a light panel;
    /// alpha 0 draws none. The label's fade applies to it as to the text.
    glm::vec4 outlineColor{0.0f};
    /// Rim width as a fraction of each character's font size.
    float outlineWidth = 0.06f;

    /// The layout this label draws now (laid out in its current rectangle when anything changed).
    const TextLayoutResult& Layout();
    /// Width and height the text needs without wrapping, in canvas units.
    glm::vec2 PreferredSize();

    void Populate(const UiPaint& paint) override;

private:
    struct CacheKey {
        std::string text;
        TextSettings settings;
        UiRect rect;
        float pixelsPerUnit = 0;
        uint32_t atlasGeneration = UINT32_MAX;
        bool operator==(const CacheKey& other) const;
    };

    const TextLayoutResult& LayoutIn(const UiRect& rect, float pixelsPerUnit, UiSystem& ui);
    void EmitGlyph(const UiPaint& paint, const TextGlyph& glyph, const glm::vec4& color) const;
    void EmitOutline(const UiPaint& paint, const TextLayoutResult& layout) const;
    void EmitBox(const UiPaint& paint, const UiRect& box, float thickness, const glm::vec4& color) const;
    void EmitDecorations(const UiPaint& paint, const TextLayoutResult& layout, const glm::vec4& color) const;
    static void EmitSolid(const UiPaint& paint, const UiRect& rect, const glm::vec4& color);

    CacheKey key_;
    TextLayoutResult layout_;
};

}  // namespace Engine
