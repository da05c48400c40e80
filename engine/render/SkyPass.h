#pragma once

// Internal to the renderer.

#include <string>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/render/GlFunctions.h"
#include "engine/render/GlProgram.h"

namespace Engine {

struct FrameStats;

/// The sky behind the world, in one draw call where nothing else was drawn: the sky colour at the horizon
/// (so the fog meets it), deepening towards the zenith, a light band along the horizon, two ranges of
/// distant hills and a few soft clouds, the hills in `silhouette` faded into the fog as far geometry is.
class SkyPass {
public:
    explicit SkyPass(const GlFunctions& gl);
    ~SkyPass();
    SkyPass(const SkyPass&) = delete;
    SkyPass& operator=(const SkyPass&) = delete;

    bool Init(GlslFlavor flavor, std::string* error);
    /// Draws at the far plane, depth-tested against what the opaque pass drew, without writing depth; leaves
    /// depth writes and face culling on.
    void Draw(const glm::mat4& viewProjection, const glm::vec3& eye, const glm::vec3& sky,
              const glm::vec3& silhouette, FrameStats& stats);

private:
    const GlFunctions& gl_;
    GlProgram program_;
    GLint inverseViewProjection_ = -1;
    GLint eye_ = -1;
    GLint sky_ = -1;
    GLint silhouette_ = -1;
    GLuint vao_ = 0;
};

}  // namespace Engine
