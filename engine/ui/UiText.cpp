/*
 * Lays a label's text out into placed glyphs and turns them into quads, back to front: rim,
 * glyphs, then underlines and caret. Layout and Populate share one stored result through LayoutIn,
 * which rebuilds it when the text, settings, rectangle, scale or atlas generation differs from the
 * stored key. PreferredSize measures on its own and leaves that result alone. Boxes and lines
 * sample the glyph atlas as well, so only flags need another texture.
 */
#include "engine/ui/UiText.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/ui/FontSet.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiNode.h"
#include "engine/ui/UiSpriteLibrary.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

namespace {

// Both are fractions of the font size: at size 50 the underline fills the band from 6 to 3 units
// below the pen.
constexpr float UNDERLINE_DROP = 0.12f;
constexpr float LINE_THICKNESS = 0.06f;
// Eight copies around the glyph read as an even rim at the widths labels use.
constexpr glm::vec2 RIM_DIRECTIONS[] = {{1, 0},
                                        {-1, 0},
                                        {0, 1},
                                        {0, -1},
                                        {0.707f, 0.707f},
                                        {-0.707f, 0.707f},
                                        {0.707f, -0.707f},
                                        {-0.707f, -0.707f}};

}  // namespace

bool UiText::CacheKey::operator==(const CacheKey& other) const {
    return pixelsPerUnit == other.pixelsPerUnit && atlasGeneration == other.atlasGeneration &&
           rect.min == other.rect.min && rect.size == other.rect.size && settings == other.settings &&
           text == other.text;
}

// Returns a reference to the one stored layout, so a later call with other inputs changes what the
// caller is holding.
const TextLayoutResult& UiText::LayoutIn(const UiRect& rect, float pixelsPerUnit, UiSystem& ui) {
    FontSet& fonts = ui.Fonts();
    // The atlas generation belongs in the key because glyphs carry pixel positions in the atlas,
    // which no longer hold once it is cleared.
    CacheKey key{text, settings, rect, pixelsPerUnit, fonts.Atlas().Generation()};
    // A fresh key_ has scale 0 and generation UINT32_MAX, which ordinary inputs do not match, so
    // the first call builds even for an empty text.
    if (!(key == key_)) {
        layout_ = TextLayout::Build(text, settings, rect, pixelsPerUnit, fonts);
        // Rasterising may have filled the atlas; the next frame's clear then lays this out again.
        key.atlasGeneration = fonts.Atlas().Generation();
        key_ = std::move(key);
    }
    return layout_;
}

// Without a RectTransform, or when it does not resolve, the text is laid out in an empty rectangle
// at one pixel per unit.
const TextLayoutResult& UiText::Layout() {
    const RectTransform* rect = GetComponent<RectTransform>();
    const auto node = rect ? rect->Resolve() : std::nullopt;
    return LayoutIn(node ? node->localRect : UiRect{}, node ? node->pixelsPerUnit : 1.0f,
                    GetScene().Extension<UiSystem>());
}

// Turns wrapping off in a copy of the settings, so the empty rectangle sets no width to break
// lines at. Each call runs a full layout, so callers that need the size often should keep it.
glm::vec2 UiText::PreferredSize() {
    const RectTransform* rect = GetComponent<RectTransform>();
    const auto node = rect ? rect->Resolve() : std::nullopt;
    TextSettings unwrapped = settings;
    unwrapped.wordWrap = false;
    return TextLayout::Build(text, unwrapped, UiRect{}, node ? node->pixelsPerUnit : 1.0f,
                             GetScene().Extension<UiSystem>().Fonts())
        .size;
}

void UiText::Populate(const UiPaint& paint) {
    const TextLayoutResult& layout = LayoutIn(paint.node.localRect, paint.node.pixelsPerUnit, paint.ui);
    // The whole rim goes down before the first glyph; drawn glyph by glyph, each rim would cover
    // part of the neighbour before it.
    if (outlineColor.w > 0 && outlineWidth > 0) {
        EmitOutline(paint, layout);
    }
    for (const TextGlyph& glyph : layout.glyphs) {
        EmitGlyph(paint, glyph, paint.Final(glyph.style.Resolve(color)));
    }
    // The label colour passed here reaches only the caret, since underlines take the colour of
    // their own glyph.
    EmitDecorations(paint, layout, paint.Final(color));
}

void UiText::EmitGlyph(const UiPaint& paint, const TextGlyph& glyph, const glm::vec4& tinted) const {
    switch (glyph.kind) {
        case TextGlyph::Kind::Glyph: {
            const GlyphAtlas& atlas = paint.ui.Fonts().Atlas();
            paint.list.AddQuad(paint.node.toScreen, glyph.quad, atlas.Uv(glyph.atlasPixel),
                               atlas.Uv(glyph.atlasPixel + glyph.atlasSize), tinted,
                               UiSpriteLibrary::GLYPH_ATLAS_TEXTURE, paint.node.clip);
            break;
        }
        case TextGlyph::Kind::Sprite: {
            // Flags keep their own colours; only the label's fade applies.
            const FlagSheet& flags = paint.ui.Sprites().Flags();
            paint.list.AddQuad(paint.node.toScreen, glyph.quad, flags.UvMin(glyph.sprite),
                               flags.UvMax(glyph.sprite), glm::vec4(1.0f, 1.0f, 1.0f, tinted.w),
                               UiSpriteLibrary::FLAG_TEXTURE, paint.node.clip);
            break;
        }
        case TextGlyph::Kind::Missing:
            EmitBox(paint, glyph.quad, glyph.style.size * LINE_THICKNESS, tinted);
            break;
        // Nothing to draw here, but a marked blank still gets its underline, because
        // EmitDecorations does not look at the kind.
        case TextGlyph::Kind::Blank:
            break;
    }
}

void UiText::EmitOutline(const UiPaint& paint, const TextLayoutResult& layout) const {
    const GlyphAtlas& atlas = paint.ui.Fonts().Atlas();
    for (const TextGlyph& glyph : layout.glyphs) {
        // Flags and missing-character boxes get no rim.
        if (glyph.kind != TextGlyph::Kind::Glyph) {
            continue;
        }
        const float alpha = glyph.style.Resolve(color).w;
        // The rim keeps its own colour but fades with the glyph: outline alpha 0.5 on text alpha
        // 0.5 gives 0.25 before Final.
        const glm::vec4 rim = paint.Final(glm::vec4(glm::vec3(outlineColor), outlineColor.w * alpha));
        const float width = glyph.style.size * outlineWidth;
        // The diagonals use 0.707 so that all copies lie equally far out: size 50 and width 0.06
        // give 3 units, or about 2.12 on each axis.
        for (const glm::vec2& direction : RIM_DIRECTIONS) {
            UiRect quad = glyph.quad;
            quad.min += direction * width;
            paint.list.AddQuad(paint.node.toScreen, quad, atlas.Uv(glyph.atlasPixel),
                               atlas.Uv(glyph.atlasPixel + glyph.atlasSize), rim,
                               UiSpriteLibrary::GLYPH_ATLAS_TEXTURE, paint.node.clip);
        }
    }
}

void UiText::EmitBox(const UiPaint& paint, const UiRect& box, float thickness,
                     const glm::vec4& tinted) const {
    const glm::vec2 lo = box.min;
    const glm::vec2 hi = box.Max();
    // The strips lie inside the box, so the frame never reaches past the glyph's quad, whatever
    // its thickness up to the box size.
    const UiRect edges[4] = {{lo, {box.size.x, thickness}},
                             {{lo.x, hi.y - thickness}, {box.size.x, thickness}},
                             {lo, {thickness, box.size.y}},
                             {{hi.x - thickness, lo.y}, {thickness, box.size.y}}};
    for (const UiRect& edge : edges) {
        EmitSolid(paint, edge, tinted);
    }
}

void UiText::EmitDecorations(const UiPaint& paint, const TextLayoutResult& layout,
                             const glm::vec4& tinted) const {
    for (const TextGlyph& glyph : layout.glyphs) {
        // The range is half open: 2 to 4 underlines characters 2 and 3, and equal bounds mark
        // nothing. Line breaks are skipped, having no visible width to underline.
        if (glyph.charIndex >= markedBegin && glyph.charIndex < markedEnd && glyph.code != U'\n') {
            const float size = glyph.style.size;
            EmitSolid(
                paint,
                {{glyph.pen.x, glyph.pen.y - size * UNDERLINE_DROP}, {glyph.advance, size * LINE_THICKNESS}},
                paint.Final(glyph.style.Resolve(color)));
        }
    }
    if (showCaret) {
        // At least one screen pixel wide, so the caret stays visible on small scales. Font size 20
        // gives 1.2 units, but at 0.5 pixels per unit one pixel is 2 units, and 2 wins.
        const float width = std::max(settings.fontSize * LINE_THICKNESS, 1.0f / paint.node.pixelsPerUnit);
        EmitSolid(paint, {layout.caretBottom, {width, layout.caretHeight}}, tinted);
    }
}

void UiText::EmitSolid(const UiPaint& paint, const UiRect& rect, const glm::vec4& tinted) {
    // The atlas's one opaque texel keeps boxes and lines in the same batch as the glyphs.
    const UiBitmap& atlas = paint.ui.Fonts().Atlas().Bitmap();
    // The centre of texel (0, 0), used for both corners so the whole quad samples that texel
    // alone. It is worked out from the bitmap's current size: 0.5 / 1024 for a width of 1024.
    const glm::vec2 texel = glm::vec2(0.5f) / glm::vec2(atlas.width, atlas.height);
    paint.list.AddQuad(paint.node.toScreen, rect, texel, texel, tinted, UiSpriteLibrary::GLYPH_ATLAS_TEXTURE,
                       paint.node.clip);
}

}  // namespace Engine
