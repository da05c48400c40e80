#pragma once

#include <cmath>
#include <concepts>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Engine {

/// Values a tween can animate between a start and an end; colours are glm::vec4.
template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, int> || std::same_as<T, glm::vec2> ||
    std::same_as<T, glm::vec3> || std::same_as<T, glm::vec4>;

/// Values that can be punched or shaken around their start.
template <class T>
concept OffsetValue = std::same_as<T, float> || std::same_as<T, glm::vec2> || std::same_as<T, glm::vec3>;

/// Unclamped interpolation, so overshooting eases overshoot the value too; ints round to nearest.
template <TweenValue T>
T TweenLerp(const T& a, const T& b, float t) {
    if constexpr (std::same_as<T, int>) {
        const double v = a + (static_cast<double>(b) - a) * t;
        return static_cast<int>(std::lround(v));
    } else {
        return a + (b - a) * t;
    }
}

}  // namespace Engine
