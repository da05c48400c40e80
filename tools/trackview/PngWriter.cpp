/*
 * Compiles the stb writer into this file and passes it rows of width * 3 bytes without padding.
 */
#include "tools/trackview/PngWriter.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace TrackView {

bool WritePng(const std::string& file, int width, int height, const std::vector<uint8_t>& rgb) {
    return stbi_write_png(file.c_str(), width, height, 3, rgb.data(), width * 3) != 0;
}

}  // namespace TrackView
