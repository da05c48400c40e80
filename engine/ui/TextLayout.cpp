/*
 * Turns parsed characters into positioned glyphs for one label. Builder runs in fixed stages over
 * one glyph array: Shape measures the characters, BreakLines groups them into index ranges,
 * Ellipsize shortens wide lines, and Place sets the final coordinates. Until Place, quads are
 * relative to their own pen position; the earlier stages work on advances alone. The array keeps
 * one entry per parsed character throughout, so indices stay valid for callers that map glyphs
 * back to text.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/FlagSheet.h"
#include "engine/ui/FontSet.h"

namespace Engine {

namespace {

// Flag icons stand on the baseline, a little shorter than capitals.
constexpr float SPRITE_HEIGHT = 0.8f;
// Fractions of the font size: at size 50 an icon is 40 tall, starts 4 below the baseline and has a
// gap of 4 after it.
constexpr float SPRITE_DROP = 0.08f;
constexpr float SPRITE_GAP = 0.08f;
constexpr float MISSING_ADVANCE = 0.6f;
constexpr char32_t ELLIPSIS = 0x2026;

bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Parts of an emoji sequence that only modify the emoji before them (skin tones, joiners, variation
// selectors, keycaps, tags): without a font for them they take no room, so an emoji shows as one box.
bool IsEmojiModifier(char32_t c) {
    return (c >= 0x1F3FB && c <= 0x1F3FF) || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) || c == 0x20E3 ||
           (c >= 0xE0020 && c <= 0xE007F);
}

// Tabs arrive here as spaces, because Shape rewrites their code. A space that no font has is a
// Missing box and does not count.
bool IsSpace(const TextGlyph& g) {
    return g.kind == TextGlyph::Kind::Blank && (g.code == U' ' || g.code == U'\t' || g.code == 0x3000);
}

// A half-open range of glyph indices. A "\n" belongs to the line it ends.
struct Line {
    size_t begin = 0;
    size_t end = 0;
};

class Builder {
public:
    // Settings and fonts are held by reference and must outlive the Builder; the metrics are
    // copied.
    Builder(const TextSettings& settings, const UiRect& rect, float pixelsPerUnit, FontSet& fonts)
        : settings_(settings),
          rect_(rect),
          pixelsPerUnit_(std::max(pixelsPerUnit, 1e-3f)),
          fonts_(fonts),
          metrics_(fonts.Metrics()) {}

    TextLayoutResult Run(const std::vector<RichChar>& chars) {
        result_.glyphs.reserve(chars.size());
        for (size_t i = 0; i < chars.size(); ++i) {
            Shape(chars[i], i);
        }
        BreakLines();
        if (settings_.overflow == UiTextOverflow::Ellipsis && rect_.size.x > 0) {
            for (const Line& line : lines_) {
                Ellipsize(line);
            }
        }
        // Must come last: it measures the lines as Ellipsize left them.
        Place();
        return std::move(result_);
    }

private:
    void Shape(const RichChar& c, size_t index) {
        TextGlyph g;
        g.code = c.code;
        g.sprite = c.sprite;
        g.charIndex = index;
        g.style = c;
        // A size that is not finite or is negative becomes 0, which keeps NaN out of the widths
        // and line heights summed later.
        const float size = std::isfinite(c.size) ? std::max(c.size, 0.0f) : 0.0f;
        g.style.size = size;
        // Sprites are tested first because their code is 0, which the control-character branch
        // would otherwise take.
        if (c.sprite >= 0) {
            const float height = size * SPRITE_HEIGHT;
            g.kind = TextGlyph::Kind::Sprite;
            g.quad = {{0.0f, -size * SPRITE_DROP}, {height * FlagSheet::Aspect(), height}};
            g.advance = g.quad.size.x + size * SPRITE_GAP;
        } else if (c.code == U'\n' || c.code < 0x20 || c.code == 0x7F || size <= 0) {
            g.kind = TextGlyph::Kind::Blank;
            // A tab is measured as one space. "\n" keeps its code, by which BreakLines finds it.
            g.code = c.code == U'\t' ? U' ' : c.code;
            if (g.code == U' ' && size > 0) {
                ShapeGlyph(g, size);
            }
        } else {
            ShapeGlyph(g, size);
        }
        result_.glyphs.push_back(g);
    }

    void ShapeGlyph(TextGlyph& g, float size) {
        // Size 36 at 1.5 pixels per unit is rasterised at 54 pixels, and an advance of 27 pixels
        // scales back to 18 units. Size 400 at scale 1 is clamped to 256 pixels and its quad
        // enlarged, so the layout keeps the requested size.
        const int pixels =
            std::clamp(static_cast<int>(std::lround(size * pixelsPerUnit_)), 1, FontSet::MAX_PIXEL_SIZE);
        const float unitsPerPixel = size / static_cast<float>(pixels);
        const FontGlyph& glyph = fonts_.Glyph(g.code, pixels);
        if (!glyph.found && IsEmojiModifier(g.code)) {
            g.kind = TextGlyph::Kind::Blank;
            g.advance = 0;
            return;
        }
        if (!glyph.found) {
            g.kind = TextGlyph::Kind::Missing;
            g.advance = size * MISSING_ADVANCE;
            g.quad = {{size * 0.08f, 0.0f}, {size * 0.44f, size * 0.7f}};
            return;
        }
        g.face = glyph.face;
        g.advance = glyph.advance * unitsPerPixel;
        // The font has the glyph but there is nothing to draw, as for a space; the advance set
        // above still moves the pen.
        if (!glyph.inAtlas) {
            g.kind = TextGlyph::Kind::Blank;
            return;
        }
        g.kind = TextGlyph::Kind::Glyph;
        g.atlasPixel = glyph.atlasPixel;
        g.atlasSize = glyph.size;
        // Bearing y is the top edge, so the height is taken off to get the bottom: top 10 and
        // height 12 start 2 pixels below the baseline.
        g.quad = {glm::vec2(glyph.bearing.x, glyph.bearing.y - glyph.size.y) * unitsPerPixel,
                  glm::vec2(glyph.size) * unitsPerPixel};
    }

    // Tells whether a line may end just before glyph i. Needs i > 0, which FindBreak ensures by
    // stopping above the line's start.
    bool Breakable(size_t i) const {
        const TextGlyph& g = result_.glyphs[i];
        const TextGlyph& before = result_.glyphs[i - 1];
        return g.kind == TextGlyph::Kind::Sprite || IsCjk(g.code) || IsCjk(before.code);
    }

    void BreakLines() {
        const auto& glyphs = result_.glyphs;
        const bool wrap = settings_.wordWrap && rect_.size.x > 0;
        Line line;
        float width = 0;
        for (size_t i = 0; i < glyphs.size(); ++i) {
            if (glyphs[i].code == U'\n') {
                line.end = i + 1;
                lines_.push_back(line);
                line = {i + 1, i + 1};
                width = 0;
                continue;
            }
            // Spaces may hang past the edge, since LineWidth ignores them at a line's end.
            // Requiring i > line.begin leaves at least one glyph on a line, so a glyph wider than
            // the rectangle cannot produce empty lines.
            if (wrap && i > line.begin && !IsSpace(glyphs[i]) && width + glyphs[i].advance > rect_.size.x) {
                const size_t cut = FindBreak(line.begin, i);
                lines_.push_back({line.begin, cut});
                line.begin = cut;
                width = 0;
                // The glyphs from the cut up to i move to the new line, so their width is counted
                // again.
                for (size_t j = cut; j < i; ++j) {
                    width += glyphs[j].advance;
                }
            }
            width += glyphs[i].advance;
        }
        // Added even when empty, so empty text has one line and "a\n" has two, which gives the
        // caret a place to stand.
        line.end = glyphs.size();
        lines_.push_back(line);
    }

    /// Where to end a line that `i` would overflow: after its last space, else before `i`.
    size_t FindBreak(size_t begin, size_t i) const {
        // Searches backwards, so the latest break of either kind wins. If the "d" of "ab cd"
        // overflows, i is 4; j = 3 finds the space before it and "cd" moves down together.
        for (size_t j = i; j > begin; --j) {
            if (IsSpace(result_.glyphs[j - 1])) {
                return j;
            }
            if (Breakable(j)) {
                return j;
            }
        }
        return i;
    }

    /// Cuts a line wider than the rectangle after the last character that leaves room for "…" and
    /// puts the ellipsis there; the characters cut off keep their indices but take no room.
    void Ellipsize(const Line& line) {
        if (LineWidth(line) <= rect_.size.x) {
            return;
        }
        auto& glyphs = result_.glyphs;
        // With width 100, advances of 30 and a mark of 20, the mark fits at indices 0, 1 and 2 (60
        // + 20) but not at 3 (90 + 20), so it replaces glyph 2. If it fits nowhere it still
        // replaces the first glyph.
        size_t cut = line.begin;
        float width = 0;
        for (size_t i = line.begin; i < line.end; ++i) {
            TextGlyph mark = EllipsisFor(glyphs[i]);
            if (width + mark.advance > rect_.size.x) {
                break;
            }
            cut = i;
            width += glyphs[i].advance;
        }
        glyphs[cut] = EllipsisFor(glyphs[cut]);
        for (size_t i = cut + 1; i < line.end; ++i) {
            if (glyphs[i].code != U'\n') {
                glyphs[i].kind = TextGlyph::Kind::Blank;
                glyphs[i].advance = 0;
                glyphs[i].quad = {};
            }
        }
    }

    // The mark takes the size and colour of the character it replaces, so its width can differ
    // along a line with size tags. The sprite number is cleared because that character may be a
    // flag.
    TextGlyph EllipsisFor(const TextGlyph& at) {
        TextGlyph mark;
        mark.code = ELLIPSIS;
        mark.charIndex = at.charIndex;
        mark.style = at.style;
        mark.style.sprite = -1;
        mark.style.size = std::max(at.style.size, 0.0f);
        if (mark.style.size > 0) {
            ShapeGlyph(mark, mark.style.size);
        }
        return mark;
    }

    // The largest size on the line sets its height. This includes a closing "\n" and characters
    // cut off by the ellipsis, so shortening a line does not change its height.
    float LineSize(const Line& line) const {
        float size = 0;
        for (size_t i = line.begin; i < line.end; ++i) {
            size = std::max(size, result_.glyphs[i].style.size);
        }
        if (size <= 0) {
            // An empty line keeps the height of the character that ended it, or the label's size.
            size = line.end > line.begin ? result_.glyphs[line.end - 1].style.size : settings_.fontSize;
        }
        return std::max(size, 0.0f);
    }

    // Trailing spaces and the break are left out, so right-aligned and centred text lines up by
    // its visible end.
    float LineWidth(const Line& line) const {
        size_t end = line.end;
        while (end > line.begin &&
               (IsSpace(result_.glyphs[end - 1]) || result_.glyphs[end - 1].code == U'\n')) {
            --end;
        }
        float width = 0;
        for (size_t i = line.begin; i < end; ++i) {
            width += result_.glyphs[i].advance;
        }
        return width;
    }

    void Place() {
        std::vector<float> sizes;
        float height = 0;
        for (const Line& line : lines_) {
            sizes.push_back(LineSize(line));
            height += sizes.back() * metrics_.lineHeight * settings_.lineSpacing;
        }
        // Text taller than the rectangle is not clipped here: it runs out below, on both sides or
        // above, depending on the alignment.
        float top = rect_.Max().y;
        if (settings_.vertical == UiVerticalAlign::Middle) {
            top = rect_.Center().y + height * 0.5f;
        } else if (settings_.vertical == UiVerticalAlign::Bottom) {
            top = rect_.min.y + height;
        }
        float widest = 0;
        for (size_t l = 0; l < lines_.size(); ++l) {
            const float size = sizes[l];
            const float lineHeight = size * metrics_.lineHeight * settings_.lineSpacing;
            const float glyphHeight = size * (metrics_.ascender + metrics_.descender);
            // Half the spare line height goes above the glyphs. At size 100 with metrics 0.8, 0.2
            // and 1.2 and spacing 1, the line is 120 high, the glyphs 100, and the baseline lies
            // 10 + 80 = 90 below the top.
            const float baseline = top - (lineHeight - glyphHeight) * 0.5f - size * metrics_.ascender;
            const float width = LineWidth(lines_[l]);
            widest = std::max(widest, width);
            PlaceLine(lines_[l], StartX(width), baseline);
            result_.caretHeight = glyphHeight;
            top -= lineHeight;
        }
        result_.size = {widest, height};
        result_.lineCount = static_cast<int>(lines_.size());
    }

    float StartX(float width) const {
        // Takes precedence over the alignment once the line is too wide: width 130 in a rectangle
        // from 0 to 100 starts at -30.
        if (settings_.overflow == UiTextOverflow::KeepEnd && width > rect_.size.x) {
            return rect_.Max().x - width;
        }
        switch (settings_.horizontal) {
            case UiHorizontalAlign::Left:
                return rect_.min.x;
            case UiHorizontalAlign::Center:
                return rect_.Center().x - width * 0.5f;
            case UiHorizontalAlign::Right:
                return rect_.Max().x - width;
        }
        return rect_.min.x;
    }

    void PlaceLine(const Line& line, float x, float baseline) {
        for (size_t i = line.begin; i < line.end; ++i) {
            TextGlyph& g = result_.glyphs[i];
            g.pen = {x, baseline};
            // Moves the quad from pen-relative to label space. It adds in place, so a glyph must
            // be placed exactly once.
            g.quad.min += g.pen;
            x += g.advance;
        }
        // Only the last line counts in the end; it never ends with a break, so the caret follows it.
        result_.caretBottom = {x, baseline - LineSize(line) * metrics_.descender};
    }

    const TextSettings& settings_;
    UiRect rect_;
    float pixelsPerUnit_;
    FontSet& fonts_;
    FontMetrics metrics_;
    TextLayoutResult result_;
    std::vector<Line> lines_;
};

}  // namespace

TextLayoutResult TextLayout::Build(std::string_view text, const TextSettings& settings, const UiRect& rect,
                                   float pixelsPerUnit, FontSet& fonts) {
    // The font size goes in at parsing as the size of characters outside a size tag; from there on
    // layout reads each character's own size.
    const std::vector<RichChar> chars = settings.richText ? RichText::Parse(text, settings.fontSize)
                                                          : RichText::Plain(text, settings.fontSize);
    return Builder(settings, rect, pixelsPerUnit, fonts).Run(chars);
}

}  // namespace Engine
