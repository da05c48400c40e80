/*
 * Saves an RGBA image as a PNG through stb, refusing sizes that do not match the buffer.
 */
#include "engine/render/PngFile.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace Engine {

bool PngFile::Write(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                    std::string* error) {
    // Checked before stb reads the pixels: a 2 × 2 image must hold exactly 16 bytes. The result
    // also picks the error message.
    const bool sized = width > 0 && height > 0 && rgba.size() == static_cast<size_t>(width) * height * 4;
    if (sized && stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) != 0) {
        return true;
    }
    if (error) {
        *error = sized ? "cannot write the PNG file " + path
                       : "no " + std::to_string(width) + "x" + std::to_string(height) +
                             " image to write to " + path;
    }
    return false;
}

}  // namespace Engine
