#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/ui/GlyphAtlas.h"

namespace Engine {

/// One rasterised glyph at one pixel size.
struct FontGlyph {
    /// False when no installed font has the code point; layout draws a box instead.
    bool found = false;
    /// Index of the face it came from (see FontSet::FamilyName), -1 when not found.
    int face = -1;
    /// Pen advance in pixels.
    float advance = 0;
    /// Left and top of the bitmap relative to the pen on the baseline, pixels (y up).
    glm::ivec2 bearing{0};
    /// Bitmap size in pixels; zero for blanks.
    glm::ivec2 size{0};
    /// Lower-left pixel of the bitmap in the atlas; valid when `inAtlas`.
    glm::ivec2 atlasPixel{0};
    bool inAtlas = false;
};

/// Line metrics of the main face per unit of font size (an em); `descender` is positive downwards.
struct FontMetrics {
    float ascender = 0.8f;
    float descender = 0.2f;
    float lineHeight = 1.2f;
};

/// The UI's fonts: the CJK face "WenQuanYi Micro Hei" first, "DejaVu Sans" for what it lacks, and for
/// anything still missing whatever scalable font the platform finds covering the code point (fontconfig
/// on the desktop; the browser has only the two preloaded with the page). Faces load
/// on first use; glyphs are rasterised on demand into one shared GlyphAtlas. Without any font every
/// glyph reports not found (one log line says so) and text draws as boxes.
class FontSet {
public:
    static constexpr int MAX_PIXEL_SIZE = 256;

    FontSet();
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    /// The glyph for `code` at `pixelSize` (clamped to 1..MAX_PIXEL_SIZE), rasterised and cached.
    const FontGlyph& Glyph(char32_t code, int pixelSize);
    const FontMetrics& Metrics();
    /// The family name of face `face`, empty if there is no such face.
    std::string FamilyName(int face) const;
    const GlyphAtlas& Atlas() const { return atlas_; }
    /// When the atlas ran full during the last frame, empties it and the glyph cache so this frame
    /// packs only what it draws. Call before laying text out.
    void BeginFrame();

private:
    struct Faces;
    struct GlyphCache;

    GlyphAtlas atlas_;
    std::unique_ptr<Faces> faces_;
    std::unique_ptr<GlyphCache> cache_;
    bool overflowed_ = false;
};

}  // namespace Engine
