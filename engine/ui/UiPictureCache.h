#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/ui/UiBitmap.h"

namespace Engine {

/// Pictures painted in code, kept as files so that a later run reads them instead of painting them
/// again. A file holds one RGBA8 picture behind the version its painter gave; a file of another
/// version, or one that cannot be read whole, is painted over.
class UiPictureCache {
public:
    /// Where the files live; empty (the default) keeps nothing and paints every picture.
    void SetDirectory(std::filesystem::path directory) { directory_ = std::move(directory); }
    const std::filesystem::path& Directory() const { return directory_; }

    /// Picture `name` of `version`: read from its file, else painted by `paint` and written.
    UiBitmap Get(const std::string& name, uint32_t version, const std::function<UiBitmap()>& paint) const;

private:
    std::filesystem::path FileOf(const std::string& name) const;

    std::filesystem::path directory_;
};

}  // namespace Engine
