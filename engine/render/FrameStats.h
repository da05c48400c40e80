#pragma once

#include <cstddef>

namespace Engine {

/// What the renderer did in one frame.
struct FrameStats {
    size_t drawCalls = 0;
    size_t triangles = 0;
    /// Mesh renderers left out because they were outside the view.
    size_t culled = 0;
    size_t particles = 0;
    /// Meshes sent to the GPU this frame (new, or changed since their last upload).
    size_t uploads = 0;
    /// Draws made only so that the driver builds its pipeline states early; not in drawCalls.
    size_t warmUpDraws = 0;
    /// Share of the window's width and height the 3D scene was drawn at.
    float renderScale = 1.0f;
};

}  // namespace Engine
