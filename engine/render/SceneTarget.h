#pragma once

// Internal to the renderer.

#include "engine/render/GlFunctions.h"

namespace Engine {

/// An offscreen colour and depth buffer that the 3D scene renders into when it renders below the
/// window's size, stretched onto the window afterwards. A smaller scene uses the lower-left corner of the
/// storage it has, so a scale that moves a step does not reallocate (and scatter) the driver's memory;
/// storage is made again only when it is too small or more than twice the pixels needed. Release frees it.
class SceneTarget {
public:
    explicit SceneTarget(const GlFunctions& gl) : gl_(gl) {}
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    /// Binds a target of at least `width` × `height` for drawing into its corner of that size; false
    /// (nothing bound) when the driver cannot make one.
    bool Bind(int width, int height);
    /// Stretches what was drawn over `framebuffer`'s `width` × `height` pixels and binds that framebuffer.
    void Present(GLuint framebuffer, int width, int height) const;
    void Release();

private:
    const GlFunctions& gl_;
    GLuint framebuffer_ = 0;
    GLuint color_ = 0;
    GLuint depth_ = 0;
    /// Allocated size, and the corner drawn this frame.
    int width_ = 0;
    int height_ = 0;
    int usedWidth_ = 0;
    int usedHeight_ = 0;
};

}  // namespace Engine
