#include "engine/render/UiTextures.h"

#include "engine/ui/UiBitmap.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

UiTextures::~UiTextures() {
    for (const auto& [id, entry] : entries_) {
        gl_.DeleteTextures(1, &entry.texture);
    }
}

GLuint UiTextures::Get(const UiSystem& ui, uint32_t id) {
    const UiBitmap* bitmap = ui.Texture(id);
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
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool coverage = bitmap->format == UiPixelFormat::A8;
    gl_.TexImage2D(GL_TEXTURE_2D, 0, coverage ? GL_R8 : GL_RGBA8, bitmap->width, bitmap->height, 0,
                   coverage ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, bitmap->pixels.data());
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
