#include "engine/ui/FontLocator.h"

#include <array>
#include <cstring>
#include <filesystem>

namespace Engine {
namespace {

struct PreloadedFont {
    const char* family;
    const char* path;
};

// The files the page preloads (cmake/Emscripten.cmake); there is nothing else to search.
constexpr std::array<PreloadedFont, 2> PRELOADED = {{
    {"WenQuanYi Micro Hei", "/fonts/wqy-microhei.ttc"},
    {"DejaVu Sans", "/fonts/DejaVuSans.ttf"},
}};

}  // namespace

struct FontLocator::Impl {};

FontLocator::FontLocator() = default;

FontLocator::~FontLocator() = default;

std::optional<FontFile> FontLocator::Family(const char* family) {
    for (const PreloadedFont& font : PRELOADED) {
        std::error_code ec;
        if (std::strcmp(font.family, family) == 0 && std::filesystem::exists(font.path, ec)) {
            return FontFile{font.path, 0, font.family};
        }
    }
    return std::nullopt;
}

std::optional<FontFile> FontLocator::Covering(char32_t /*code*/) {
    // The preloaded faces are all open already once Family found them.
    return std::nullopt;
}

}  // namespace Engine
