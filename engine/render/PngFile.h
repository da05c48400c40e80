#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

/// Writes PNG images.
class PngFile {
public:
    /// Writes `rgba` (width × height pixels, rows top to bottom) to `path`; on failure returns false
    /// with a message naming the file in `error`.
    static bool Write(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                      std::string* error);
};

}  // namespace Engine
