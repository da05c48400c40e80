#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/UiRect.h"

namespace Engine {

enum class UiFillMethod : uint8_t { Horizontal, Vertical, Radial360 };

/// A polygon drawn as a fan around its first point, with one uv per point.
struct UiFan {
    std::vector<glm::vec2> points;
    std::vector<glm::vec2> uvs;
};

/// The part of an image a fill amount shows (progress bars, gauges, radial timers).
struct FillGeometry {
    /// The visible part of `rect` for `amount` (clamped to 0..1): empty at 0, the whole rectangle at 1.
    /// `origin` is where the fill starts: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
    /// Radial360 0 bottom, 1 right, 2 top, 3 left, sweeping clockwise or not around the centre.
    /// The radial sweep is measured on the image as if it were square, as its texture is drawn.
    static UiFan Build(const UiRect& rect, const glm::vec2& uvMin, const glm::vec2& uvMax,
                       UiFillMethod method, int origin, bool clockwise, float amount);
};

}  // namespace Engine
