/*
 * Paints the flags into one bitmap and tells where each one lies. The constructor runs `PaintFlag`
 * for each number; it samples `Paint`, which depends only on design and position, and writes the
 * averaged colours at `FlagPixel`. `UvMin` and `UvMax` start from the same `FlagPixel`, so
 * painting and lookup stay in step. A flag's number is its index in `DESIGNS`, so reordering that
 * table changes which flag a given number shows.
 */
#include "engine/ui/FlagSheet.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/vec3.hpp>

namespace Engine {

namespace {

enum class Pattern {
    Checker,
    HStripes3,
    VStripes3,
    HStripes2,
    VStripes2,
    NordicCross,
    Cross,
    Saltire,
    Disc,
    Canton,
    HoistTriangle,
    Diagonal,
    Border
};

// The pattern decides what `a`, `b` and `c` mean: horizontal stripes list them from top to bottom,
// vertical ones from left to right. Patterns that ignore `c` just repeat `b` there in the table.
struct FlagDesign {
    Pattern pattern;
    glm::vec3 a, b, c;
};

constexpr glm::vec3 WHITE{1.0f, 1.0f, 1.0f};
constexpr glm::vec3 BLACK{0.08f, 0.08f, 0.08f};
constexpr glm::vec3 RED{0.84f, 0.1f, 0.14f};
constexpr glm::vec3 BLUE{0.0f, 0.24f, 0.62f};
constexpr glm::vec3 SKY{0.3f, 0.62f, 0.9f};
constexpr glm::vec3 GREEN{0.0f, 0.55f, 0.27f};
constexpr glm::vec3 YELLOW{1.0f, 0.82f, 0.0f};
constexpr glm::vec3 ORANGE{1.0f, 0.55f, 0.1f};
constexpr glm::vec3 PURPLE{0.45f, 0.2f, 0.6f};
constexpr glm::vec3 TEAL{0.0f, 0.6f, 0.6f};

// Numbers 0..2 suit any region; the region lists of the nickname table pick from the others.
constexpr std::array<FlagDesign, FlagSheet::COUNT> DESIGNS{{
    {Pattern::Checker, BLACK, WHITE, WHITE},    {Pattern::Diagonal, PURPLE, TEAL, TEAL},
    {Pattern::Disc, BLUE, YELLOW, BLUE},        {Pattern::HStripes3, BLACK, RED, YELLOW},
    {Pattern::VStripes3, BLUE, WHITE, RED},     {Pattern::VStripes3, GREEN, WHITE, ORANGE},
    {Pattern::Disc, WHITE, RED, RED},           {Pattern::HStripes3, WHITE, RED, WHITE},
    {Pattern::NordicCross, RED, WHITE, WHITE},  {Pattern::NordicCross, SKY, YELLOW, YELLOW},
    {Pattern::NordicCross, BLUE, WHITE, RED},   {Pattern::HStripes3, RED, WHITE, RED},
    {Pattern::VStripes2, GREEN, WHITE, WHITE},  {Pattern::Canton, RED, WHITE, BLUE},
    {Pattern::HoistTriangle, BLUE, WHITE, RED}, {Pattern::Cross, WHITE, RED, RED},
    {Pattern::VStripes3, GREEN, WHITE, RED},    {Pattern::Diagonal, GREEN, YELLOW, YELLOW},
    {Pattern::HStripes3, ORANGE, WHITE, GREEN}, {Pattern::Disc, WHITE, RED, WHITE},
    {Pattern::Saltire, BLUE, WHITE, WHITE},     {Pattern::VStripes3, BLACK, YELLOW, RED},
    {Pattern::Border, WHITE, RED, RED},         {Pattern::HStripes3, WHITE, BLUE, RED},
    {Pattern::HStripes2, WHITE, RED, RED},      {Pattern::HStripes2, SKY, YELLOW, YELLOW},
}};

/// Colour of `design` at (u, v) in 0..1, v up.
glm::vec3 Paint(const FlagDesign& d, float u, float v) {
    const float x = u * 1.5f;  // the flags are 3:2, so crosses and discs use square units
    switch (d.pattern) {
        case Pattern::Checker:
            // Six columns by four rows make square checks on a 3:2 flag; the lower-left one takes
            // `a`.
            return (static_cast<int>(u * 6) + static_cast<int>(v * 4)) % 2 == 0 ? d.a : d.b;
        case Pattern::HStripes3:
            return v > 2.0f / 3 ? d.a : (v > 1.0f / 3 ? d.b : d.c);
        case Pattern::VStripes3:
            return u < 1.0f / 3 ? d.a : (u < 2.0f / 3 ? d.b : d.c);
        case Pattern::HStripes2:
            return v > 0.5f ? d.a : d.b;
        case Pattern::VStripes2:
            return u < 0.4f ? d.a : d.b;
        case Pattern::NordicCross: {
            // Both distances are in flag heights, so the arms are equally thick. `c` is the inner
            // cross and `b` its rim: 0.08 from the nearer centre line gives `b`. A design with `b`
            // equal to `c` shows one plain cross.
            const float dx = std::abs(u - 0.36f) * 1.5f;
            const float dy = std::abs(v - 0.5f);
            if (dx < 0.06f || dy < 0.06f) {
                return d.c;
            }
            return dx < 0.12f || dy < 0.12f ? d.b : d.a;
        }
        case Pattern::Cross:
            return std::abs(x - 0.75f) < 0.1f || std::abs(v - 0.5f) < 0.1f ? d.b : d.a;
        case Pattern::Saltire:
            // The factor 1.5 makes both bands run from corner to corner: at v = 1 the first is
            // centred on x = 1.5. The 0.12 is measured along x, not across the band.
            return std::abs((x - 0.75f) - (v - 0.5f) * 1.5f) < 0.12f ||
                           std::abs((x - 0.75f) + (v - 0.5f) * 1.5f) < 0.12f
                       ? d.b
                       : d.a;
        case Pattern::Disc: {
            const float r = std::hypot(x - 0.75f, v - 0.5f);
            // A `c` that differs from the field adds a thin frame; a design that repeats `a` as
            // `c` has none.
            if (d.c != d.a && (u < 0.04f || u > 0.96f || v < 0.06f || v > 0.94f)) {
                return d.c;
            }
            return r < 0.28f ? d.b : d.a;
        }
        case Pattern::Canton:
            if (u < 0.45f && v > 0.5f) {
                return d.c;
            }
            // Seven stripes counted from the bottom: the outer ones, 0 and 6, are even and take
            // `a`.
            return static_cast<int>(v * 7) % 2 == 0 ? d.a : d.b;
        case Pattern::HoistTriangle:
            // The tip reaches x = 0.6 (u = 0.4) at half height, and the triangle narrows to
            // nothing at the top and bottom edges.
            if (x < 0.6f * (1.0f - std::abs(v - 0.5f) * 2)) {
                return d.c;
            }
            return v > 0.5f ? d.a : d.b;
        case Pattern::Diagonal:
            return u + v < 1.0f ? d.a : d.b;
        case Pattern::Border:
            return u < 0.1f || u > 0.9f || v < 0.15f || v > 0.85f ? d.b : d.a;
    }
    return d.a;
}

void PaintFlag(UiBitmap& sheet, int n) {
    const glm::ivec2 origin = FlagSheet::FlagPixel(n);
    // `FlagPixel` clamps `n` but this index does not, so callers must pass 0..COUNT-1, as the
    // constructor's loop does.
    const FlagDesign& design = DESIGNS[static_cast<size_t>(n)];
    for (int y = 0; y < FlagSheet::FLAG_HEIGHT; ++y) {
        for (int x = 0; x < FlagSheet::FLAG_WIDTH; ++x) {
            // 2 × 2 samples per pixel smooth the discs and diagonals.
            glm::vec3 sum(0.0f);
            for (int s = 0; s < 4; ++s) {
                // Samples lie at 0.25 and 0.75 of a pixel; `s % 2` picks the column and `s / 2`
                // the row. `u` peaks at 59.75 / 60, so the checker never gets a seventh column.
                const float u = (static_cast<float>(x) + 0.25f + 0.5f * static_cast<float>(s % 2)) /
                                FlagSheet::FLAG_WIDTH;
                const float v = (static_cast<float>(y) + 0.25f + 0.5f * static_cast<float>(s / 2)) /
                                FlagSheet::FLAG_HEIGHT;
                sum += Paint(design, u, v);
            }
            uint8_t* pixel = sheet.Pixel(origin.x + x, origin.y + y);
            for (int channel = 0; channel < 3; ++channel) {
                pixel[channel] =
                    static_cast<uint8_t>(std::lround(std::clamp(sum[channel] / 4.0f, 0.0f, 1.0f) * 255));
            }
            pixel[3] = 255;
        }
    }
}

}  // namespace

FlagSheet::FlagSheet()
    : bitmap_(UiBitmap::Make(COLUMNS * CELL_WIDTH, ROWS * CELL_HEIGHT, UiPixelFormat::RGBA8)) {
    for (int n = 0; n < COUNT; ++n) {
        PaintFlag(bitmap_, n);
    }
    bitmap_.version = 1;
}

glm::ivec2 FlagSheet::FlagPixel(int n) {
    n = std::clamp(n, 0, COUNT - 1);
    const int column = n % COLUMNS;
    // Flag 0 sits in the top row, so the sheet reads like a table when dumped.
    const int row = ROWS - 1 - n / COLUMNS;
    // Centring leaves 2 pixels at each side and 4 above and below: flag 0 starts at (2, 148), flag
    // 25 at (66, 4).
    return {column * CELL_WIDTH + (CELL_WIDTH - FLAG_WIDTH) / 2,
            row * CELL_HEIGHT + (CELL_HEIGHT - FLAG_HEIGHT) / 2};
}

glm::vec2 FlagSheet::UvMin(int n) const {
    // Both operands become floats first, as integer division would give 0. Flag 0 starts at (2 /
    // 512, 148 / 192).
    return glm::vec2(FlagPixel(n)) / glm::vec2(bitmap_.width, bitmap_.height);
}

glm::vec2 FlagSheet::UvMax(int n) const {
    return glm::vec2(FlagPixel(n) + glm::ivec2(FLAG_WIDTH, FLAG_HEIGHT)) /
           glm::vec2(bitmap_.width, bitmap_.height);
}

}  // namespace Engine
