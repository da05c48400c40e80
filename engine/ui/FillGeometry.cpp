/*
 * Cuts a rectangle down to its filled part and returns it as a triangle fan. `Build` limits the
 * amount, then picks a straight cut or a sweep around the centre. Both work in a unit square, and
 * `AddUnit` maps each point to position and uv together, so the image is cropped, not squeezed.
 */
#include "engine/ui/FillGeometry.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

constexpr float PI = 3.14159265358979f;

/// Adds a point given in the rectangle's unit square (0..1 both ways).
void AddUnit(UiFan& fan, const UiRect& rect, const glm::vec2& uvMin, const glm::vec2& uvMax,
             const glm::vec2& unit) {
    fan.points.push_back(rect.min + rect.size * unit);
    fan.uvs.push_back(uvMin + (uvMax - uvMin) * unit);
}

UiFan Linear(const UiRect& rect, const glm::vec2& uvMin, const glm::vec2& uvMax, bool vertical, bool fromFar,
             float amount) {
    glm::vec2 lo(0.0f);
    glm::vec2 hi(1.0f);
    const int axis = vertical ? 1 : 0;
    if (fromFar) {
        // An amount of 0.25 from the far side keeps 0.75..1 of the axis.
        lo[axis] = 1.0f - amount;
    } else {
        hi[axis] = amount;
    }
    UiFan fan;
    for (const glm::vec2& unit : {lo, glm::vec2(hi.x, lo.y), hi, glm::vec2(lo.x, hi.y)}) {
        AddUnit(fan, rect, uvMin, uvMax, unit);
    }
    return fan;
}

/// Where the ray from the centre at `angle` (radians, counter-clockwise from +x) leaves the unit square.
glm::vec2 SquareEdge(float angle) {
    // Dividing by the larger component puts it exactly 0.5 from the centre: 45° gives the corner
    // (1, 1). That component is at least about 0.707, so the divisor is never near zero.
    const glm::vec2 d(std::cos(angle), std::sin(angle));
    return glm::vec2(0.5f) + d * (0.5f / std::max(std::abs(d.x), std::abs(d.y)));
}

UiFan Radial(const UiRect& rect, const glm::vec2& uvMin, const glm::vec2& uvMax, int origin, bool clockwise,
             float amount) {
    const float start =
        -PI / 2 + static_cast<float>(std::clamp(origin, 0, 3)) * PI / 2;  // bottom, right, top, left
    const float dir = clockwise ? -1.0f : 1.0f;
    const float sweep = amount * 2 * PI;
    // Without corner points the fan would cut across the corners. From the bottom,
    // counter-clockwise, 0.5 gives the centre, (0.5, 0), (1, 0), (1, 1), (0.5, 1): the right half.
    UiFan fan;
    AddUnit(fan, rect, uvMin, uvMax, glm::vec2(0.5f));
    AddUnit(fan, rect, uvMin, uvMax, SquareEdge(start));
    // Corners sit at 45° + k × 90°; the first one past the start lies 45° from it.
    for (float corner = PI / 4; corner < sweep; corner += PI / 2) {
        AddUnit(fan, rect, uvMin, uvMax, SquareEdge(start + dir * corner));
    }
    AddUnit(fan, rect, uvMin, uvMax, SquareEdge(start + dir * sweep));
    return fan;
}

}  // namespace

UiFan FillGeometry::Build(const UiRect& rect, const glm::vec2& uvMin, const glm::vec2& uvMax,
                          UiFillMethod method, int origin, bool clockwise, float amount) {
    // NaN would slip through both the clamp and the test below, so non-finite amounts count as 0,
    // infinity included.
    amount = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
    if (amount <= 0.0f) {
        return {};
    }
    switch (method) {
        case UiFillMethod::Horizontal:
            return Linear(rect, uvMin, uvMax, false, origin == 1, amount);
        case UiFillMethod::Vertical:
            return Linear(rect, uvMin, uvMax, true, origin == 1, amount);
        case UiFillMethod::Radial360:
            return amount >= 1.0f ? Linear(rect, uvMin, uvMax, false, false, 1.0f)
                                  : Radial(rect, uvMin, uvMax, origin, clockwise, amount);
    }
    return {};
}

}  // namespace Engine
