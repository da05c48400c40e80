#pragma once

// Internal to the renderer.

#include "engine/render/GlFunctions.h"

namespace Engine {

/// An offscreen colour and depth buffer that the 3D scene renders into when it renders below the
/// window's size, stretched onto the window afterwards. Storage follows the size asked for and is
/// freed when the scene renders at full size again.
class SceneTarget {
public:
    explicit SceneTarget(const GlFunctions& gl) : gl_(gl) {}
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    /// Binds a `width` × `height` target for drawing; false (nothing bound) when the driver cannot make one.
    bool Bind(int width, int height);
    /// Stretches what was drawn over `framebuffer`'s `width` × `height` pixels and binds that framebuffer.
    void Present(GLuint framebuffer, int width, int height) const;
    void Release();

private:
    const GlFunctions& gl_;
    GLuint framebuffer_ = 0;
    GLuint color_ = 0;
    GLuint depth_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace Engine
