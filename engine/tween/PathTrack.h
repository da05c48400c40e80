#pragma once

#include "engine/tween/PathOptions.h"
#include "engine/tween/TweenTrack.h"

#include <functional>
#include <vector>

#include <glm/vec3.hpp>

namespace Engine {

/// Moves a position through a list of points. With a getter the position it holds at the start is
/// the first point of the path.
class PathTrack final : public TweenTrack {
public:
    PathTrack(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
              std::vector<glm::vec3> points, PathOptions options);

    void Begin() override;
    void Apply(float t) override;

    /// Position at path progress `t` (0..1), after `Begin`.
    glm::vec3 PositionAt(float t) const;

private:
    glm::vec3 SegmentPoint(size_t segment, float s) const;
    glm::vec3 ControlPoint(ptrdiff_t i) const;
    void MeasureLength();
    float SegmentParameter(float t, size_t& segment) const;

    std::function<glm::vec3()> getter_;
    std::function<void(glm::vec3)> setter_;
    std::vector<glm::vec3> points_;
    PathOptions options_;
    // Cumulative length at each sample, `resolution` samples per segment, for constant speed.
    std::vector<float> lengths_;
};

}  // namespace Engine
