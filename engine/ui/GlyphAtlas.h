#pragma once

#include <cstdint>
#include <optional>

#include <glm/vec2.hpp>

#include "engine/ui/UiBitmap.h"

namespace Engine {

/// A coverage (A8) texture that glyph bitmaps are packed into on shelves. It starts small and doubles
/// its height when a row of shelves runs out, up to MAX_SIZE; the bitmap's version grows with every
/// change. Existing glyphs keep their pixel places when it grows (their uv.y are rescaled by the
/// caller through Uv()).
class GlyphAtlas {
public:
    static constexpr int WIDTH = 1024;
    static constexpr int START_HEIGHT = 256;
    static constexpr int MAX_HEIGHT = 4096;

    GlyphAtlas();

    /// Copies a `width` × `height` coverage image (rows top to bottom, as FreeType gives them) into a free
    /// place; returns its lower-left pixel, or nothing when the atlas is full.
    std::optional<glm::ivec2> Add(int width, int height, const uint8_t* rowsTopDown, int pitch);
    /// Empties the atlas; every place handed out before becomes invalid.
    void Clear();
    /// Counts Clear() calls, so cached glyph places know when they went stale.
    uint32_t Generation() const { return generation_; }
    const UiBitmap& Bitmap() const { return bitmap_; }
    /// The uv of a pixel corner at the atlas's current size.
    glm::vec2 Uv(const glm::ivec2& pixel) const;

private:
    bool Grow();

    UiBitmap bitmap_;
    int shelfY_ = 0;
    int shelfHeight_ = 0;
    int cursorX_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace Engine
