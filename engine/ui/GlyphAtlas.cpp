#include "engine/ui/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

namespace Engine {

namespace {

// Empty pixels around each glyph, so bilinear filtering never bleeds a neighbour in.
constexpr int PADDING = 1;

}  // namespace

GlyphAtlas::GlyphAtlas() : bitmap_(UiBitmap::Make(WIDTH, START_HEIGHT, UiPixelFormat::A8)) {
    // One opaque texel at the origin; the missing-glyph box and underlines draw with it.
    bitmap_.pixels[0] = 255;
    cursorX_ = 2;
    shelfHeight_ = 1;
}

std::optional<glm::ivec2> GlyphAtlas::Add(int width, int height, const uint8_t* rowsTopDown, int pitch) {
    const int w = width + PADDING;
    const int h = height + PADDING;
    if (w > WIDTH || h > MAX_HEIGHT) {
        return std::nullopt;
    }
    if (cursorX_ + w > WIDTH) {
        shelfY_ += shelfHeight_;
        shelfHeight_ = 0;
        cursorX_ = 0;
    }
    while (shelfY_ + h > bitmap_.height) {
        if (!Grow()) {
            return std::nullopt;
        }
    }
    const glm::ivec2 place(cursorX_, shelfY_);
    for (int row = 0; row < height; ++row) {
        // FreeType rows run top-down; ours run bottom-up.
        std::memcpy(bitmap_.Pixel(place.x, place.y + height - 1 - row), rowsTopDown + row * pitch, width);
    }
    cursorX_ += w;
    shelfHeight_ = std::max(shelfHeight_, h);
    ++bitmap_.version;
    return place;
}

bool GlyphAtlas::Grow() {
    if (bitmap_.height >= MAX_HEIGHT) {
        return false;
    }
    bitmap_.height *= 2;
    bitmap_.pixels.resize(static_cast<size_t>(bitmap_.width) * bitmap_.height, 0);
    ++bitmap_.version;
    return true;
}

void GlyphAtlas::Clear() {
    std::fill(bitmap_.pixels.begin(), bitmap_.pixels.end(), 0);
    bitmap_.pixels[0] = 255;
    shelfY_ = 0;
    shelfHeight_ = 1;
    cursorX_ = 2;
    ++bitmap_.version;
    ++generation_;
}

glm::vec2 GlyphAtlas::Uv(const glm::ivec2& pixel) const {
    return glm::vec2(pixel) / glm::vec2(bitmap_.width, bitmap_.height);
}

}  // namespace Engine
