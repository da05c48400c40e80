#pragma once

// Internal to the renderer.

#include <string>

#include "engine/render/Camera.h"
#include "engine/render/GlFunctions.h"
#include "engine/render/GlProgram.h"

namespace Engine {

struct FrameStats;

/// The camera's overlay (speed lines and the edge flash) in one draw call over the whole window, blended
/// onto what is there; no call at all while both amounts are 0. Speed lines are streaks that rush from
/// a clear middle out to the edges, more of them and brighter as the amount grows, thin at any window
/// size; they move with `seconds`, so a frame at a given game time always looks the same.
class ScreenOverlayPass {
public:
    explicit ScreenOverlayPass(const GlFunctions& gl);
    ~ScreenOverlayPass();
    ScreenOverlayPass(const ScreenOverlayPass&) = delete;
    ScreenOverlayPass& operator=(const ScreenOverlayPass&) = delete;

    bool Init(GlslFlavor flavor, std::string* error);
    /// Draws into the bound framebuffer's viewport of `width` × `height` pixels; leaves depth testing,
    /// depth writes and face culling off and blending on, as the screen UI draws.
    void Draw(const Camera::Overlay& overlay, float seconds, int width, int height, FrameStats& stats);
    /// One draw into a single pixel, so the driver builds the program's variant before a race needs it;
    /// counted as a warm-up draw.
    void WarmUp(FrameStats& stats);

private:
    void Submit(float speedLines, float flash, const glm::vec3& flashColor, float seconds, int width,
                int height);

    const GlFunctions& gl_;
    GlProgram program_;
    GLint halfSize_ = -1;
    GLint seconds_ = -1;
    GLint speedLines_ = -1;
    GLint flash_ = -1;
    GLint flashColor_ = -1;
    GLuint vao_ = 0;
};

}  // namespace Engine
