/*
 * Turns characters into cached glyph bitmaps through FreeType. `Glyph` looks in its cache and on a
 * miss asks `FaceFor` for a font, renders the character and places it in the atlas. Fonts load on
 * the first miss or the first `Metrics` call, not in the constructor. After an overflow
 * `BeginFrame` empties atlas and cache together, so glyph references and atlas positions must be
 * fetched afresh each frame.
 */
#include "engine/ui/FontSet.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/core/Log.h"
#include "engine/ui/FontLocator.h"

namespace Engine {

namespace {

constexpr const char* MAIN_FAMILY = "WenQuanYi Micro Hei";
constexpr const char* FALLBACK_FAMILY = "DejaVu Sans";
// Faces found by coverage beyond the two named ones; a bound so odd text cannot open every font.
constexpr size_t MAX_EXTRA_FACES = 6;

}  // namespace

// `faces` and `files` run in parallel, and `faceOf` and the glyphs store indices into them, so
// faces are only appended, never reordered or removed.
struct FontSet::Faces {
    FT_Library library = nullptr;
    std::unique_ptr<FontLocator> locator;
    std::vector<FT_Face> faces;
    std::vector<FontFile> files;
    std::unordered_map<char32_t, int> faceOf;
    FontMetrics metrics;
    bool loaded = false;
    size_t namedFaces = 0;

    ~Faces() {
        // Faces go first: `FT_Done_FreeType` also frees its library's faces, so closing them
        // afterwards would touch freed memory.
        for (FT_Face face : faces) {
            FT_Done_Face(face);
        }
        if (library) {
            FT_Done_FreeType(library);
        }
    }

    void Load() {
        // Set before anything can fail, so a failed start is not tried again for each character.
        loaded = true;
        if (FT_Init_FreeType(&library) != 0) {
            library = nullptr;
            Log::Write("UI text: FreeType failed to start; text draws as boxes");
            return;
        }
        locator = std::make_unique<FontLocator>();
        for (const char* family : {MAIN_FAMILY, FALLBACK_FAMILY}) {
            const auto file = locator->Family(family);
            if (!file || !Open(*file)) {
                Log::Write(std::string("UI text: font '") + family + "' not found");
            }
        }
        namedFaces = faces.size();
        if (faces.empty()) {
            Log::Write("UI text: no usable font; text draws as boxes");
            return;
        }
        const FT_Face main = faces.front();
        const float em = main->units_per_EM > 0 ? static_cast<float>(main->units_per_EM) : 1.0f;
        metrics.ascender = static_cast<float>(main->ascender) / em;
        // FreeType's descender is normally negative below the baseline; here it becomes a positive
        // depth. With an em of 1000, ascender 800, descender -200 and height 900, the line height
        // is max(0.9, 1.0) = 1.0.
        metrics.descender = static_cast<float>(-main->descender) / em;
        metrics.lineHeight =
            std::max(static_cast<float>(main->height) / em, metrics.ascender + metrics.descender);
    }

    bool Open(const FontFile& file) {
        for (const FontFile& open : files) {
            if (open.path == file.path && open.index == file.index) {
                return false;
            }
        }
        FT_Face face = nullptr;
        if (FT_New_Face(library, file.path.c_str(), file.index, &face) != 0) {
            Log::Write("UI text: cannot open font file '" + file.path + "'");
            return false;
        }
        faces.push_back(face);
        files.push_back(file);
        return true;
    }

    int FaceFor(char32_t code) {
        if (!loaded) {
            Load();
        }
        if (const auto it = faceOf.find(code); it != faceOf.end()) {
            return it->second;
        }
        int found = FindInOpenFaces(code);
        // `locator` is null when FreeType failed to start. With both named fonts open the limit is
        // 2 + 6 = 8 faces.
        if (found < 0 && locator && faces.size() < namedFaces + MAX_EXTRA_FACES) {
            if (const auto file = locator->Covering(code); file && Open(*file)) {
                found = FindInOpenFaces(code);
            }
        }
        // Misses are stored as -1 too, so the font search runs once per character; `BeginFrame`
        // keeps this map.
        faceOf.emplace(code, found);
        return found;
    }

    int FindInOpenFaces(char32_t code) const {
        for (size_t i = 0; i < faces.size(); ++i) {
            // Index 0 is FreeType's missing glyph. The first match wins, so the main family comes
            // before the fallback when both are open.
            if (FT_Get_Char_Index(faces[i], code) != 0) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
};

struct FontSet::GlyphCache {
    std::unordered_map<uint64_t, FontGlyph> glyphs;
};

FontSet::FontSet() : faces_(std::make_unique<Faces>()), cache_(std::make_unique<GlyphCache>()) {}

FontSet::~FontSet() = default;

const FontMetrics& FontSet::Metrics() {
    if (!faces_->loaded) {
        faces_->Load();
    }
    return faces_->metrics;
}

std::string FontSet::FamilyName(int face) const {
    if (face < 0 || static_cast<size_t>(face) >= faces_->files.size()) {
        return {};
    }
    return faces_->files[static_cast<size_t>(face)].family;
}

void FontSet::BeginFrame() {
    if (!overflowed_) {
        return;
    }
    // Clearing waits for a new frame because glyphs handed out earlier still refer to their atlas
    // pixels.
    overflowed_ = false;
    atlas_.Clear();
    cache_->glyphs.clear();
}

const FontGlyph& FontSet::Glyph(char32_t code, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, MAX_PIXEL_SIZE);
    // The size takes the low 16 bits, so `MAX_PIXEL_SIZE` must fit in them. Code 0x41 at size 32
    // becomes 0x410020.
    const uint64_t key = (static_cast<uint64_t>(code) << 16) | static_cast<uint64_t>(pixelSize);
    if (const auto it = cache_->glyphs.find(key); it != cache_->glyphs.end()) {
        return it->second;
    }
    FontGlyph glyph;
    glyph.face = faces_->FaceFor(code);
    if (glyph.face >= 0) {
        FT_Face face = faces_->faces[static_cast<size_t>(glyph.face)];
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) == 0 &&
            FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) == 0) {
            const FT_GlyphSlot slot = face->glyph;
            glyph.found = true;
            // FreeType counts advances in 1/64 pixel: 832 becomes 13.
            glyph.advance = static_cast<float>(slot->advance.x) / 64.0f;
            glyph.bearing = {slot->bitmap_left, slot->bitmap_top};
            // Only 8-bit coverage goes in the atlas; other modes (mono strikes, colour) draw as blanks.
            if (slot->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY && slot->bitmap.width > 0 &&
                slot->bitmap.rows > 0) {
                glyph.size = {static_cast<int>(slot->bitmap.width), static_cast<int>(slot->bitmap.rows)};
                // The slot's buffer lasts only until the next load into this face. If the atlas
                // has no room, the glyph keeps its advance but has no picture, and `overflowed_`
                // makes the next `BeginFrame` start over.
                const auto place =
                    atlas_.Add(glyph.size.x, glyph.size.y, slot->bitmap.buffer, slot->bitmap.pitch);
                glyph.inAtlas = place.has_value();
                glyph.atlasPixel = place.value_or(glm::ivec2(0));
                overflowed_ = overflowed_ || !place;
            }
        } else {
            glyph.face = -1;
        }
    }
    // Failures are cached as well. The reference survives later insertions, since `unordered_map`
    // does not move its elements.
    return cache_->glyphs.emplace(key, glyph).first->second;
}

}  // namespace Engine
