#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/RichText.h"
#include "engine/ui/UiRect.h"

namespace Engine {

class FontSet;

enum class UiHorizontalAlign : uint8_t { Left, Center, Right };
enum class UiVerticalAlign : uint8_t { Top, Middle, Bottom };
/// What a line wider than the rectangle does: run past its edges as aligned, end in "…" at the
/// right edge, or stand against the right edge so its end (where typing goes on) stays in view.
enum class UiTextOverflow : uint8_t { Overflow, Ellipsis, KeepEnd };

/// How a label sets its text. Sizes are canvas units.
struct TextSettings {
    float fontSize = 36.0f;
    UiHorizontalAlign horizontal = UiHorizontalAlign::Left;
    UiVerticalAlign vertical = UiVerticalAlign::Top;
    /// Parse <size>, <color> and <sprite> tags; off shows every character as typed.
    bool richText = true;
    /// Break lines that are wider than the rectangle: after a space, between CJK characters, or
    /// anywhere inside a word longer than a whole line. "\n" always breaks.
    bool wordWrap = false;
    /// Multiplies the font's line height.
    float lineSpacing = 1.0f;
    UiTextOverflow overflow = UiTextOverflow::Overflow;

    bool operator==(const TextSettings&) const = default;
};

/// One laid-out character, in the label's local space (canvas units, y up).
struct TextGlyph {
    enum class Kind : uint8_t {
        /// A rasterised glyph: draw `quad` with the atlas region at `atlasPixel`/`atlasSize`.
        Glyph,
        /// Flag icon `sprite` of the flag sheet.
        Sprite,
        /// No installed font has the code point: draw an outlined box in `quad`.
        Missing,
        /// Advances the pen only (spaces, blank glyphs, control characters).
        Blank,
    };
    Kind kind = Kind::Blank;
    char32_t code = 0;
    int sprite = -1;
    /// Face index of FontSet for a Glyph, else -1.
    int face = -1;
    UiRect quad;
    glm::ivec2 atlasPixel{0};
    glm::ivec2 atlasSize{0};
    /// Index of the character in the parsed text (code points after tags are removed).
    size_t charIndex = 0;
    RichChar style;
    /// Pen position on the baseline before this character, and its advance.
    glm::vec2 pen{0.0f};
    float advance = 0;
};

struct TextLayoutResult {
    std::vector<TextGlyph> glyphs;
    /// Width of the widest line and height of all lines.
    glm::vec2 size{0.0f};
    int lineCount = 0;
    /// Where a caret after the last character stands: bottom point and height.
    glm::vec2 caretBottom{0.0f};
    float caretHeight = 0;
};

/// Shapes and lays text out: rich-text parsing, font fallback per character, line breaking and
/// alignment inside a rectangle. Glyphs are rasterised at the pixel size the text has on screen
/// (`pixelsPerUnit` screen pixels per canvas unit) so they stay sharp at any screen size.
struct TextLayout {
    static TextLayoutResult Build(std::string_view text, const TextSettings& settings, const UiRect& rect,
                                  float pixelsPerUnit, FontSet& fonts);
};

}  // namespace Engine
