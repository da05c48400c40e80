#pragma once

#include <functional>

#include <glm/vec3.hpp>

namespace Engine {

enum class PathInterpolation {
    Linear,      ///< straight segments between the points
    CatmullRom,  ///< a smooth curve through every point
};

/// How a path tween moves through its points.
struct PathOptions {
    PathInterpolation interpolation = PathInterpolation::CatmullRom;
    /// Even speed along the whole length; otherwise every segment takes the same time.
    bool constantSpeed = true;
    /// Samples per segment for measuring the length (at least 1).
    int resolution = 10;
    /// How far ahead (fraction of the path) the direction output looks.
    float lookAhead = 0.01f;
    /// If set, receives the unit direction of travel after every position write.
    std::function<void(glm::vec3)> direction;
};

}  // namespace Engine
