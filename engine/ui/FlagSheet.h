#pragma once

#include <glm/vec2.hpp>

#include "engine/ui/UiBitmap.h"

namespace Engine {

/// The 26 small flag icons that rich text draws with <sprite=N>: simple stripes, crosses and discs,
/// painted at start-up into one RGBA sheet of 8 × 4 cells (two left empty).
class FlagSheet {
public:
    static constexpr int COUNT = 26;
    static constexpr int COLUMNS = 8;
    static constexpr int ROWS = 4;
    static constexpr int CELL_WIDTH = 64;
    static constexpr int CELL_HEIGHT = 48;
    /// The painted flag inside its cell; the rest of the cell stays transparent against bleeding.
    static constexpr int FLAG_WIDTH = 60;
    static constexpr int FLAG_HEIGHT = 40;

    FlagSheet();

    const UiBitmap& Bitmap() const { return bitmap_; }
    /// Uv corners of flag `n` (clamped to 0..COUNT-1).
    glm::vec2 UvMin(int n) const;
    glm::vec2 UvMax(int n) const;
    /// Lower-left pixel of flag `n` in the sheet.
    static glm::ivec2 FlagPixel(int n);
    static float Aspect() { return static_cast<float>(FLAG_WIDTH) / FLAG_HEIGHT; }

private:
    UiBitmap bitmap_;
};

}  // namespace Engine
