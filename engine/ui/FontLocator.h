#pragma once

// Internal to the UI's fonts.

#include <memory>
#include <optional>
#include <string>

namespace Engine {

/// A font file and the face inside it.
struct FontFile {
    std::string path;
    int index = 0;
    std::string family;
};

/// Finds font files: through fontconfig on the desktop, among the files preloaded with the page in the
/// browser (which has no font lookup of its own).
class FontLocator {
public:
    FontLocator();
    ~FontLocator();
    FontLocator(const FontLocator&) = delete;
    FontLocator& operator=(const FontLocator&) = delete;

    /// A scalable face of `family`, or nothing.
    std::optional<FontFile> Family(const char* family);
    /// Some scalable face that has `code`, or nothing.
    std::optional<FontFile> Covering(char32_t code);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Engine
