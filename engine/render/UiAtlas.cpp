/*
 * Packs the UI's RGBA pictures into one texture and tells callers where each one lies. Update is
 * the entry point: it repacks everything when the number or size of pictures changed, and
 * otherwise uploads again just those whose version moved on. Pack places the pictures on shelves,
 * sizes the texture to fit and fills it through Upload. Entries are indexed by texture id, so Find
 * is a plain lookup.
 */
#include "engine/render/UiAtlas.h"

#include <algorithm>
#include <numeric>

#include "engine/ui/UiBitmap.h"
#include "engine/ui/UiSpriteLibrary.h"
#include "engine/ui/UiSystem.h"

namespace Engine {
namespace {

/// The atlas takes RGBA pictures only; the glyph atlas has a texture of its own.
const UiBitmap* Picture(const UiSystem& ui, uint32_t id) {
    // A null result means the atlas skips this id. The size check on `pixels` guards Upload, which
    // reads width × height × 4 bytes from it.
    if (id == UiSpriteLibrary::GLYPH_ATLAS_TEXTURE) {
        return nullptr;
    }
    const UiBitmap* bitmap = ui.Texture(id);
    const bool usable = bitmap && bitmap->format == UiPixelFormat::RGBA8 && bitmap->width > 0 &&
                        bitmap->height > 0 &&
                        bitmap->pixels.size() == static_cast<size_t>(bitmap->width) * bitmap->height * 4;
    return usable ? bitmap : nullptr;
}

}  // namespace

UiAtlas::~UiAtlas() {
    if (texture_ != 0) {
        gl_.DeleteTextures(1, &texture_);
    }
}

// An id beyond the last packing gets a shared default region. Other references point into
// entries_, which Pack refills, so they should not be kept across an Update.
const UiAtlas::Region& UiAtlas::Find(uint32_t id) const {
    static const Region none;
    return id < entries_.size() ? entries_[id].region : none;
}

void UiAtlas::Update(const UiSystem& ui) {
    // Pack uploads every picture it places, so the version check below is needed only when the
    // layout stands.
    if (NeedsPacking(ui)) {
        Pack(ui);
        return;
    }
    for (uint32_t id = 0; id < entries_.size(); ++id) {
        const UiBitmap* bitmap = Picture(ui, id);
        if (bitmap && entries_[id].region.packed && bitmap->version != entries_[id].version) {
            Upload(ui, id);
        }
    }
}

bool UiAtlas::NeedsPacking(const UiSystem& ui) const {
    if (entries_.size() != ui.Sprites().TextureCount()) {
        return true;
    }
    for (uint32_t id = 0; id < entries_.size(); ++id) {
        const UiBitmap* bitmap = Picture(ui, id);
        // An unusable picture counts as size 0, so one that becomes usable, or stops being so,
        // also triggers a repack.
        const glm::ivec2 size = bitmap ? glm::ivec2(bitmap->width, bitmap->height) : glm::ivec2(0);
        if (size != entries_[id].size) {
            return true;
        }
    }
    return false;
}

void UiAtlas::Pack(const UiSystem& ui) {
    const uint32_t count = ui.Sprites().TextureCount();
    entries_.assign(count, Entry{});
    std::vector<uint32_t> order(count);
    std::iota(order.begin(), order.end(), 0u);
    const auto heightOf = [&](uint32_t id) { return Picture(ui, id) ? Picture(ui, id)->height : 0; };
    // Tallest first: shelves then waste little above their shorter pictures.
    std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
        // Equal heights fall back to the id, which gives a strict order and the same layout for
        // the same pictures.
        return heightOf(a) != heightOf(b) ? heightOf(a) > heightOf(b) : a < b;
    });
    glm::ivec2 cursor(0);
    int shelfHeight = 0;
    for (const uint32_t id : order) {
        const UiBitmap* bitmap = Picture(ui, id);
        if (!bitmap) {
            continue;
        }
        Entry& entry = entries_[id];
        // The size is recorded before the fit is tested: a picture that finds no room would
        // otherwise look changed to NeedsPacking and force a repack on each Update.
        entry.size = {bitmap->width, bitmap->height};
        const glm::ivec2 padded = entry.size + 2 * PADDING;
        // The shelf is full, so the next one starts below its tallest picture.
        if (cursor.x + padded.x > WIDTH) {
            cursor = {0, cursor.y + shelfHeight};
            shelfHeight = 0;
        }
        // A picture that does not fit stays unpacked, and the loop goes on because a smaller one
        // may still find room.
        if (padded.x > WIDTH || cursor.y + padded.y > MAX_HEIGHT) {
            continue;
        }
        entry.pixel = cursor + PADDING;
        entry.region.packed = true;
        cursor.x += padded.x;
        shelfHeight = std::max(shelfHeight, padded.y);
    }
    // At least one row, so that an atlas without pictures still has a valid texture and the
    // division below never meets 0.
    height_ = std::max(1, cursor.y + shelfHeight);
    // The coordinates have to wait until here because they depend on the final height. They cover
    // the picture without its padding.
    for (Entry& entry : entries_) {
        const glm::vec2 atlas(WIDTH, height_);
        entry.region.uvMin = glm::vec2(entry.pixel) / atlas;
        entry.region.uvSize = glm::vec2(entry.size) / atlas;
    }
    if (texture_ == 0) {
        gl_.GenTextures(1, &texture_);
    }
    gl_.BindTexture(GL_TEXTURE_2D, texture_);
    // This allocates new storage with undefined contents, which is why every packed picture is
    // uploaded afterwards, whatever its version.
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, WIDTH, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    for (uint32_t id = 0; id < count; ++id) {
        if (entries_[id].region.packed) {
            Upload(ui, id);
        }
    }
    // Packing happens when pictures come, not every frame: the scratch space need not stay.
    std::vector<uint8_t>().swap(scratch_);
}

// Requires a usable picture and an entry that Pack has placed, as the result of Picture is
// dereferenced unchecked.
void UiAtlas::Upload(const UiSystem& ui, uint32_t id) {
    const UiBitmap& bitmap = *Picture(ui, id);
    Entry& entry = entries_[id];
    const int w = bitmap.width + 2 * PADDING;
    const int h = bitmap.height + 2 * PADDING;
    scratch_.resize(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        // Clamping repeats the border pixels into the padding, so linear filtering at a picture's
        // edge blends with its own colour and not a neighbour's. For a picture 10 pixels high,
        // rows 0 to PADDING all read row 0, and those from PADDING + 9 on read row 9.
        const int sy = std::clamp(y - PADDING, 0, bitmap.height - 1);
        for (int x = 0; x < w; ++x) {
            const int sx = std::clamp(x - PADDING, 0, bitmap.width - 1);
            std::copy_n(bitmap.Pixel(sx, sy), 4, scratch_.data() + (static_cast<size_t>(y) * w + x) * 4);
        }
    }
    gl_.BindTexture(GL_TEXTURE_2D, texture_);
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl_.TexSubImage2D(GL_TEXTURE_2D, 0, entry.pixel.x - PADDING, entry.pixel.y - PADDING, w, h, GL_RGBA,
                      GL_UNSIGNED_BYTE, scratch_.data());
    // Remembering the version keeps Update from sending the same pixels again.
    entry.version = bitmap.version;
}

}  // namespace Engine
