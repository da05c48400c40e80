/*
 * Stores textures in a vector whose index is the texture id, and maps each sprite name to a region
 * of one of them. The constructor fills the first four slots with the built-ins; Add then appends
 * a texture for a new name or overwrites the slot of a name added before. A replacement raises the
 * bitmap's version, which tells a renderer that compares versions to upload it again.
 */
#include "engine/ui/UiSpriteLibrary.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace Engine {

namespace {

constexpr int DISC_SIZE = 64;

UiBitmap MakeWhite() {
    UiBitmap white = UiBitmap::Make(1, 1, UiPixelFormat::RGBA8);
    std::fill(white.pixels.begin(), white.pixels.end(), 255);
    white.version = 1;
    return white;
}

UiBitmap MakeDisc() {
    UiBitmap disc = UiBitmap::Make(DISC_SIZE, DISC_SIZE, UiPixelFormat::RGBA8);
    const float radius = DISC_SIZE * 0.5f;
    for (int y = 0; y < DISC_SIZE; ++y) {
        for (int x = 0; x < DISC_SIZE; ++x) {
            // Measured from the pixel's centre. Pixel (0, 32) lies about 31.504 from the middle,
            // so its alpha is 0.496 * 255, rounded to 126.
            const float d =
                std::hypot(static_cast<float>(x) + 0.5f - radius, static_cast<float>(y) + 0.5f - radius);
            uint8_t* pixel = disc.Pixel(x, y);
            std::fill(pixel, pixel + 3, 255);
            // One pixel of soft edge keeps round buttons smooth.
            pixel[3] = static_cast<uint8_t>(std::lround(std::clamp(radius - d, 0.0f, 1.0f) * 255));
        }
    }
    disc.version = 1;
    return disc;
}

}  // namespace

UiSpriteLibrary::UiSpriteLibrary() {
    // The push order must match the id constants: the empty slot at 1 keeps the flags at 2 and the
    // disc at 3.
    textures_.push_back(MakeWhite());
    textures_.emplace_back();  // the glyph atlas lives with the fonts
    textures_.push_back(flags_.Bitmap());
    textures_.push_back(MakeDisc());
    // Both UV corners sit at the centre of the one texel, so a quad of any size samples plain
    // white.
    sprites_[WHITE] = UiSprite{WHITE_TEXTURE, glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(1.0f)};
    sprites_["disc"] = UiSprite{DISC_TEXTURE, glm::vec2(0.0f), glm::vec2(1.0f), glm::vec2(DISC_SIZE)};
    for (int n = 0; n < FlagSheet::COUNT; ++n) {
        sprites_["flag/" + std::to_string(n)] =
            UiSprite{FLAG_TEXTURE, flags_.UvMin(n), flags_.UvMax(n),
                     glm::vec2(FlagSheet::FLAG_WIDTH, FlagSheet::FLAG_HEIGHT)};
    }
}

bool UiSpriteLibrary::Add(const std::string& name, UiBitmap image) {
    const bool consistent = image.format == UiPixelFormat::RGBA8 && image.width > 0 && image.height > 0 &&
                            image.pixels.size() == static_cast<size_t>(image.width) * image.height * 4;
    if (!consistent) {
        Log::Write("UI sprite '" + name + "': needs RGBA8 pixels matching its width and height; not added");
        return false;
    }
    const auto existing = sprites_.find(name);
    if (existing != sprites_.end() && existing->second.texture < FIRST_ADDED_TEXTURE) {
        Log::Write("UI sprite '" + name + "': that name is built in; not replaced");
        return false;
    }
    // A known name keeps its id, so copies of its sprite still refer to the right texture; the
    // first new name gets 4.
    const uint32_t id = existing != sprites_.end() ? existing->second.texture : TextureCount();
    const uint32_t version = existing != sprites_.end() ? textures_[id].version + 1 : 1;
    // The version has to rise even when the new image carries a low one: replacing version 3 with
    // an image at 0 gives 4, while an image at 9 keeps 9.
    image.version = std::max(image.version, version);
    const UiSprite sprite{id, glm::vec2(0.0f), glm::vec2(1.0f), glm::vec2(image.width, image.height)};
    if (id == TextureCount()) {
        textures_.push_back(std::move(image));
    } else {
        textures_[id] = std::move(image);
    }
    sprites_[name] = sprite;
    return true;
}

const UiSprite* UiSpriteLibrary::Find(const std::string& name) const {
    const auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

const UiBitmap* UiSpriteLibrary::Texture(uint32_t id) const {
    // The atlas slot is only an empty placeholder, so it answers null like an unknown id;
    // UiSystem::Texture serves that id from the fonts.
    if (id >= textures_.size() || id == GLYPH_ATLAS_TEXTURE) {
        return nullptr;
    }
    // Points into the vector, so adding a sprite under a new name can invalidate it.
    return &textures_[id];
}

}  // namespace Engine
