#pragma once

#include <glm/vec3.hpp>

namespace GamePlay::Track {

/// A bot's steering target on the track points, with its own progress.
struct TrackPointData {
    glm::vec3 position{0};
    /// The point the shortcut search found (the first track point when no search ran).
    glm::vec3 shortCutposition{0};
    /// The bot's own track percent, accurate form.
    float trackPercent = 0;
    /// Index of `position` in the track points.
    int pointId = 0;
    bool useShortcut = false;

    TrackPointData() = default;
    TrackPointData(glm::vec3 position, float trackPercent, int pointId, glm::vec3 shortCutposition,
                   bool useShortcut)
        : position(position),
          shortCutposition(shortCutposition),
          trackPercent(trackPercent),
          pointId(pointId),
          useShortcut(useShortcut) {}
};

}  // namespace GamePlay::Track
