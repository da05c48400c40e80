#pragma once

#include <cstdint>
#include <vector>

namespace Engine {

enum class UiPixelFormat : uint8_t {
    /// One coverage byte per pixel (the glyph atlas): draw as vertex colour with alpha × coverage.
    A8,
    /// Four bytes per pixel, straight (not premultiplied) alpha: draw as vertex colour × texel.
    RGBA8,
};

/// A texture the UI draws from, in CPU memory. Rows run bottom to top (row 0 is v = 0), the way GL
/// uploads them. `version` grows whenever pixels or size change, so a renderer re-uploads only then.
struct UiBitmap {
    int width = 0;
    int height = 0;
    UiPixelFormat format = UiPixelFormat::RGBA8;
    std::vector<uint8_t> pixels;
    uint32_t version = 0;

    int BytesPerPixel() const { return format == UiPixelFormat::A8 ? 1 : 4; }
    uint8_t* Pixel(int x, int y) {
        return pixels.data() + (static_cast<size_t>(y) * width + x) * BytesPerPixel();
    }
    const uint8_t* Pixel(int x, int y) const {
        return pixels.data() + (static_cast<size_t>(y) * width + x) * BytesPerPixel();
    }
    /// A cleared bitmap of the given size and format.
    static UiBitmap Make(int width, int height, UiPixelFormat format) {
        UiBitmap bitmap;
        bitmap.width = width;
        bitmap.height = height;
        bitmap.format = format;
        bitmap.pixels.assign(static_cast<size_t>(width) * height * bitmap.BytesPerPixel(), 0);
        return bitmap;
    }
};

}  // namespace Engine
