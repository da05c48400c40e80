/*
 * Uploads UI bitmaps on demand and keeps one GL texture per id. Get compares the bitmap's version
 * with the one last uploaded and, when they differ, refills the same texture name; the destructor
 * frees them all. An upload binds to whichever texture unit is active, so callers fetch textures
 * before relying on that unit's binding.
 */
#include "engine/render/UiTextures.h"

#include "engine/ui/UiBitmap.h"
#include "engine/ui/UiSystem.h"

#include <vector>

namespace Engine {
namespace {

#ifdef __EMSCRIPTEN__
// WebGL 2 dropped texture swizzles: coverage goes up as white pixels with the coverage as alpha.
constexpr bool SWIZZLE_COVERAGE = false;
#else
constexpr bool SWIZZLE_COVERAGE = true;
#endif

// Each coverage byte becomes four: 128 turns into 255, 255, 255, 128.
std::vector<uint8_t> WhiteWithAlpha(const std::vector<uint8_t>& coverage) {
    std::vector<uint8_t> rgba(coverage.size() * 4, 255);
    for (size_t i = 0; i < coverage.size(); ++i) {
        rgba[i * 4 + 3] = coverage[i];
    }
    return rgba;
}

}  // namespace

UiTextures::~UiTextures() {
    for (const auto& [id, entry] : entries_) {
        gl_.DeleteTextures(1, &entry.texture);
    }
}

GLuint UiTextures::Get(const UiSystem& ui, uint32_t id) {
    const UiBitmap* bitmap = ui.Texture(id);
    // Returning before the map lookup keeps unknown or empty ids from getting an entry.
    if (!bitmap || bitmap->width <= 0 || bitmap->height <= 0) {
        return 0;
    }
    Entry& entry = entries_[id];
    if (entry.uploaded && entry.version == bitmap->version) {
        return entry.texture;
    }
    if (entry.texture == 0) {
        gl_.GenTextures(1, &entry.texture);
    }
    gl_.BindTexture(GL_TEXTURE_2D, entry.texture);
    // Rows are tightly packed. Under GL's default alignment of 4, a one-byte-per-pixel row 5 wide
    // would be read as 8 bytes and the picture would shear.
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool coverage = SWIZZLE_COVERAGE && bitmap->format == UiPixelFormat::A8;
    if (!SWIZZLE_COVERAGE && bitmap->format == UiPixelFormat::A8) {
        gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, bitmap->width, bitmap->height, 0, GL_RGBA,
                       GL_UNSIGNED_BYTE, WhiteWithAlpha(bitmap->pixels).data());
    } else {
        // TexImage2D reallocates the storage, so a bitmap may change size between versions.
        gl_.TexImage2D(GL_TEXTURE_2D, 0, coverage ? GL_R8 : GL_RGBA8, bitmap->width, bitmap->height, 0,
                       coverage ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, bitmap->pixels.data());
    }
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (coverage) {
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    }
    entry.version = bitmap->version;
    entry.uploaded = true;
    return entry.texture;
}

}  // namespace Engine
