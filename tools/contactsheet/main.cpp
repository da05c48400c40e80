// contactsheet: PNG images laid out in a grid on one PNG sheet, each scaled to one cell width.
//   contactsheet [--columns N] [--width W] OUT.png IMAGE...
// Images fill the rows left to right; a missing or unreadable image exits with code 1 naming it.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_resize.h>
#include <stb_image_write.h>

namespace {

/// Pixels of background between cells and around the sheet.
constexpr int GAP = 8;
constexpr unsigned char BACKGROUND = 40;

// An image already scaled to the cell width, as packed RGB rows of width * 3 bytes.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
};

// Asks stb for 3 channels whatever the file holds, so grey or transparent images fit the same
// buffers. On failure the reason is printed and picture stays as it was.
bool Load(const std::string& path, int cellWidth, Picture& picture) {
    int width = 0;
    int height = 0;
    int channels = 0;
    unsigned char* pixels = stbi_load(path.c_str(), &width, &height, &channels, 3);
    if (!pixels) {
        std::fprintf(stderr, "contactsheet: cannot read %s: %s\n", path.c_str(), stbi_failure_reason());
        return false;
    }
    picture.width = cellWidth;
    // Keeps the aspect ratio, rounding down: 1920x1080 in a 360 cell gives 202 rows. A very wide
    // image would come to 0 rows, so at least one is kept.
    picture.height = std::max(1, height * cellWidth / width);
    picture.rgb.resize(static_cast<size_t>(picture.width) * picture.height * 3);
    stbir_resize_uint8(pixels, width, height, 0, picture.rgb.data(), picture.width, picture.height, 0, 3);
    stbi_image_free(pixels);
    return true;
}

int Usage() {
    std::fprintf(stderr, "usage: contactsheet [--columns N] [--width W] OUT.png IMAGE...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int columns = 2;
    int cellWidth = 360;
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--columns" || arg == "--width") && i + 1 < argc) {
            const int value = std::atoi(argv[++i]);
            // atoi gives 0 for text that is not a number, so the lower bound turns that away too.
            if (value < 1 || value > 4096) {
                std::fprintf(stderr, "contactsheet: %s must be 1 to 4096, got %s\n", arg.c_str(), argv[i]);
                return 2;
            }
            (arg == "--columns" ? columns : cellWidth) = value;
        } else {
            paths.push_back(arg);
        }
    }
    // The first path is the output, so at least one image must follow it.
    if (paths.size() < 2) {
        return Usage();
    }
    std::vector<Picture> pictures(paths.size() - 1);
    int cellHeight = 0;
    for (size_t i = 0; i < pictures.size(); ++i) {
        if (!Load(paths[i + 1], cellWidth, pictures[i])) {
            return 1;
        }
        // Every row of the grid is as tall as the tallest picture; shorter ones leave background
        // below them.
        cellHeight = std::max(cellHeight, pictures[i].height);
    }
    // Rounds up, so a part-filled last row counts: 5 pictures in 2 columns give (5 + 1) / 2 = 3.
    const int rows = (static_cast<int>(pictures.size()) + columns - 1) / columns;
    // One gap leads and one follows each cell: 2 columns of 360 give 8 + 2 * 368 = 744.
    const int width = GAP + columns * (cellWidth + GAP);
    const int height = GAP + rows * (cellHeight + GAP);
    std::vector<unsigned char> sheet(static_cast<size_t>(width) * height * 3, BACKGROUND);
    for (size_t i = 0; i < pictures.size(); ++i) {
        const Picture& p = pictures[i];
        const int left = GAP + static_cast<int>(i % columns) * (cellWidth + GAP);
        const int top = GAP + static_cast<int>(i / columns) * (cellHeight + GAP);
        for (int y = 0; y < p.height; ++y) {
            // Copied row by row, because a row of the sheet is longer than a row of the picture.
            std::copy_n(&p.rgb[static_cast<size_t>(y) * p.width * 3], p.width * 3,
                        &sheet[(static_cast<size_t>(top + y) * width + left) * 3]);
        }
    }
    if (!stbi_write_png(paths[0].c_str(), width, height, 3, sheet.data(), width * 3)) {
        std::fprintf(stderr, "contactsheet: cannot write %s\n", paths[0].c_str());
        return 1;
    }
    return 0;
}
