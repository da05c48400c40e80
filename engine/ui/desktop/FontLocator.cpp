/*
 * Asks fontconfig for the best scalable font, either by family name or by a character it must
 * contain, and reports its file, face index and family. Both lookups build a pattern and hand it
 * to MatchPattern, which fills in the defaults, runs the match and checks coverage. They share one
 * configuration, loaded when the locator is built; if that load fails, both return nullopt.
 */
#include "engine/ui/FontLocator.h"

#include <fontconfig/fontconfig.h>

namespace Engine {
namespace {

// FcFontMatch picks the nearest font even when it lacks the wanted character, so coverage is
// checked on the result. A requiredCode of 0 skips that check. The caller keeps ownership of
// pattern.
std::optional<FontFile> MatchPattern(FcConfig* config, FcPattern* pattern, char32_t requiredCode) {
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    if (!match) {
        return std::nullopt;
    }
    std::optional<FontFile> file;
    FcChar8* path = nullptr;
    FcChar8* family = nullptr;
    FcCharSet* charset = nullptr;
    int index = 0;
    const bool covers =
        requiredCode == 0 || (FcPatternGetCharSet(match, FC_CHARSET, 0, &charset) == FcResultMatch &&
                              FcCharSetHasChar(charset, requiredCode));
    // path and family point into match, so FontFile is built before match is destroyed. A missing
    // index stays 0.
    if (covers && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        FcPatternGetString(match, FC_FAMILY, 0, &family);
        file = FontFile{reinterpret_cast<const char*>(path), index,
                        family ? reinterpret_cast<const char*>(family) : ""};
    }
    FcPatternDestroy(match);
    return file;
}

}  // namespace

struct FontLocator::Impl {
    FcConfig* config = FcInitLoadConfigAndFonts();

    ~Impl() {
        if (config) {
            FcConfigDestroy(config);
        }
    }
};

FontLocator::FontLocator() : impl_(std::make_unique<Impl>()) {}

FontLocator::~FontLocator() = default;

std::optional<FontFile> FontLocator::Family(const char* family) {
    if (!impl_->config) {
        return std::nullopt;
    }
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    auto file = MatchPattern(impl_->config, pattern, 0);
    FcPatternDestroy(pattern);
    return file;
}

std::optional<FontFile> FontLocator::Covering(char32_t code) {
    if (!impl_->config) {
        return std::nullopt;
    }
    FcPattern* pattern = FcPatternCreate();
    FcCharSet* charset = FcCharSetCreate();
    FcCharSetAddChar(charset, code);
    FcPatternAddCharSet(pattern, FC_CHARSET, charset);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    auto file = MatchPattern(impl_->config, pattern, code);
    // The pattern holds its own reference to the set, so the local one is released separately.
    FcCharSetDestroy(charset);
    FcPatternDestroy(pattern);
    return file;
}

}  // namespace Engine
