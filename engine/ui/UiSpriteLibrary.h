#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ui/FlagSheet.h"
#include "engine/ui/UiBitmap.h"
#include "engine/ui/UiSprite.h"

namespace Engine {

/// The UI's textures and named sprites. Texture ids are fixed for the built-ins: WHITE_TEXTURE
/// (1 × 1 white), GLYPH_ATLAS_TEXTURE (owned by the fonts, see UiSystem::Texture), FLAG_TEXTURE (the
/// 26 flags); sprites the game adds get ids from FIRST_ADDED_TEXTURE on, one texture each.
/// Built-in sprite names: "white", "disc" (a soft-edged white circle), "flag/0" .. "flag/25".
class UiSpriteLibrary {
public:
    static constexpr uint32_t WHITE_TEXTURE = 0;
    static constexpr uint32_t GLYPH_ATLAS_TEXTURE = 1;
    static constexpr uint32_t FLAG_TEXTURE = 2;
    static constexpr uint32_t DISC_TEXTURE = 3;
    static constexpr uint32_t FIRST_ADDED_TEXTURE = 4;
    static constexpr const char* WHITE = "white";

    UiSpriteLibrary();

    /// Adds `image` (RGBA8) as sprite `name`, or replaces the picture of an added sprite of that name
    /// (same texture id, new version). A wrong format or size, or a built-in name, is refused with a
    /// log line naming the sprite.
    bool Add(const std::string& name, UiBitmap image);
    /// The sprite called `name`, or null.
    const UiSprite* Find(const std::string& name) const;
    /// A texture by id, or null; the glyph atlas is not kept here.
    const UiBitmap* Texture(uint32_t id) const;
    uint32_t TextureCount() const { return static_cast<uint32_t>(textures_.size()); }
    const FlagSheet& Flags() const { return flags_; }

private:
    FlagSheet flags_;
    std::vector<UiBitmap> textures_;
    std::unordered_map<std::string, UiSprite> sprites_;
};

}  // namespace Engine
