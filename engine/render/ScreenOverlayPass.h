#pragma once

// Internal to the renderer.

#include "engine/render/Camera.h"
#include "engine/render/GlFunctions.h"
#include "engine/render/GlProgram.h"

#include <string>

namespace Engine {

struct FrameStats;

/// The camera's overlay over the whole window, blended onto what is there: the flash in one draw call,
/// the speed lines in another, none while an amount is 0. Speed lines are streaks that rush from a clear
/// middle out to the edges, more of them and brighter as the amount grows, thin at any window size; they
/// move with `seconds`, so a frame at a given game time always looks the same. Only the streaks' own
/// pixels are drawn, so they cost little however long they show.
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
    /// A draw of each program into a single pixel, so the driver builds their variants before a race
    /// needs them; counted as warm-up draws.
    void WarmUp(FrameStats& stats);

private:
    struct LinesUniforms {
        GLint halfSize = -1, seconds = -1, amount = -1;
    };
    struct FlashUniforms {
        GLint flash = -1, color = -1;
    };

    void Begin() const;
    void DrawFlash(float flash, const glm::vec3& color) const;
    void DrawLines(float lines, float seconds, int width, int height) const;

    const GlFunctions& gl_;
    GlProgram lines_;
    GlProgram flash_;
    LinesUniforms linesU_;
    FlashUniforms flashU_;
    GLuint vao_ = 0;
};

}  // namespace Engine
