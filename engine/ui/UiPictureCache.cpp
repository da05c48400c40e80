/*
 * Keeps painted RGBA pictures on disk so that a later run can read them instead of painting again.
 * Get tries the file first; if it is missing, damaged or of another version, the picture is
 * painted and the file rewritten. A failed write is only logged, and the painted picture is
 * returned all the same.
 */
#include "engine/ui/UiPictureCache.h"

#include <array>
#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/core/Log.h"

namespace Engine {
namespace {

constexpr std::array<char, 4> MAGIC{'D', 'U', 'P', 'C'};
// Larger pictures are not ones this cache writes: a header claiming more is a damaged file.
constexpr uint32_t MAX_SIDE = 8192;

// Read and written as raw memory, so field order and sizes are the file format: 4 + 3 × 4 = 16
// bytes, with integers in the machine's byte order.
struct Header {
    std::array<char, 4> magic{};
    uint32_t version = 0;
    uint32_t width = 0;
    uint32_t height = 0;
};

// Changes `out` only on success; a file that fails any check is treated like a missing one.
bool Read(const std::filesystem::path& file, uint32_t version, UiBitmap& out) {
    std::ifstream in(file, std::ios::binary);
    Header header;
    // The sides are checked before the allocation below, which limits it to 8192 × 8192 × 4 bytes,
    // or 256 MiB, whatever the header claims.
    if (!in.read(reinterpret_cast<char*>(&header), sizeof header) || header.magic != MAGIC ||
        header.version != version || header.width == 0 || header.height == 0 || header.width > MAX_SIDE ||
        header.height > MAX_SIDE) {
        return false;
    }
    UiBitmap bitmap =
        UiBitmap::Make(static_cast<int>(header.width), static_cast<int>(header.height), UiPixelFormat::RGBA8);
    // The length must match exactly: a 2 x 2 picture is 16 header bytes plus 16 pixel bytes, and
    // one byte fewer or more rejects the file.
    if (!in.read(reinterpret_cast<char*>(bitmap.pixels.data()),
                 static_cast<std::streamsize>(bitmap.pixels.size())) ||
        in.peek() != std::char_traits<char>::eof()) {
        return false;
    }
    out = std::move(bitmap);
    return true;
}

// Written beside its place and moved there, so that a run stopped half way leaves no half file.
void Write(const std::filesystem::path& file, uint32_t version, const UiBitmap& bitmap) {
    std::error_code error;
    // The error is not examined here; if the directory is unusable, the stream below fails and
    // that is reported.
    std::filesystem::create_directories(file.parent_path(), error);
    std::filesystem::path part = file;
    part += ".part";
    {
        // The stream lives in its own block so that it is closed before the rename.
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        const Header header{MAGIC, version, static_cast<uint32_t>(bitmap.width),
                            static_cast<uint32_t>(bitmap.height)};
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(reinterpret_cast<const char*>(bitmap.pixels.data()),
                  static_cast<std::streamsize>(bitmap.pixels.size()));
        // A stream keeps its failed state, so this one test also catches a failed open or an
        // earlier failed write.
        if (!out.flush()) {
            Log::Write("UI picture cache: cannot write " + part.string() +
                       "; the picture is painted each run");
            std::filesystem::remove(part, error);
            return;
        }
    }
    // Replaces a file already there, such as one of another version.
    std::filesystem::rename(part, file, error);
    if (error) {
        Log::Write("UI picture cache: cannot write " + file.string() + ": " + error.message());
        std::filesystem::remove(part, error);
    }
}

}  // namespace

UiBitmap UiPictureCache::Get(const std::string& name, uint32_t version,
                             const std::function<UiBitmap()>& paint) const {
    // An empty directory turns the cache off.
    if (directory_.empty()) {
        return paint();
    }
    const std::filesystem::path file = FileOf(name);
    UiBitmap bitmap;
    if (Read(file, version, bitmap)) {
        return bitmap;
    }
    bitmap = paint();
    // Read rebuilds files as RGBA8 with width × height × 4 bytes, so a picture of another format
    // or size is returned but not stored.
    if (bitmap.format == UiPixelFormat::RGBA8 &&
        bitmap.pixels.size() == static_cast<size_t>(bitmap.width) * bitmap.height * 4) {
        Write(file, version, bitmap);
    }
    return bitmap;
}

std::filesystem::path UiPictureCache::FileOf(const std::string& name) const {
    std::string file;
    for (const char c : name) {
        // Path separators are replaced too, so the file stays directly in the cache directory:
        // "flag/7" becomes "flag.7.rgba".
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '_' || c == '-';
        file += plain ? c : '.';
    }
    return directory_ / (file + ".rgba");
}

}  // namespace Engine
