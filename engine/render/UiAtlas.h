#pragma once

// Internal to the renderer.

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/GlFunctions.h"

namespace Engine {

class UiSystem;

/// The screen UI's RGBA textures (white, flags, disc and the game's pictures) packed on shelves into one
/// GL texture, so pictures from different textures draw in one call. Each picture is padded with copies
/// of its edge pixels, so filtering at its border samples as clamping to its edge would. The glyph atlas
/// and pictures too wide for the atlas stay out.
class UiAtlas {
public:
    static constexpr int WIDTH = 1024;
    static constexpr int MAX_HEIGHT = 4096;
    static constexpr int PADDING = 2;

    /// Where a texture lies in the atlas, as uv.
    struct Region {
        glm::vec2 uvMin{0.0f};
        glm::vec2 uvSize{0.0f};
        bool packed = false;
    };

    explicit UiAtlas(const GlFunctions& gl) : gl_(gl) {}
    ~UiAtlas();
    UiAtlas(const UiAtlas&) = delete;
    UiAtlas& operator=(const UiAtlas&) = delete;

    /// Brings the atlas up to date with `ui`'s textures: packs them all again when one came or changed
    /// size, uploads again only the picture of one whose pixels changed.
    void Update(const UiSystem& ui);
    /// Where texture `id` lies; `packed` is false for a texture kept out of the atlas or unknown.
    const Region& Find(uint32_t id) const;
    GLuint Texture() const { return texture_; }

private:
    struct Entry {
        Region region;
        glm::ivec2 pixel{0};
        glm::ivec2 size{0};
        uint32_t version = 0;
    };

    bool NeedsPacking(const UiSystem& ui) const;
    void Pack(const UiSystem& ui);
    void Upload(const UiSystem& ui, uint32_t id);

    const GlFunctions& gl_;
    GLuint texture_ = 0;
    int height_ = 0;
    std::vector<Entry> entries_;
    /// One padded picture on its way to the GPU, kept between uploads.
    std::vector<uint8_t> scratch_;
};

}  // namespace Engine
