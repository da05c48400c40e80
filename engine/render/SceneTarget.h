#pragma once

// Internal to the renderer.

#include "engine/render/GlFunctions.h"

namespace Engine {

/// An offscreen colour and depth buffer that the 3D scene renders into when it renders below the
/// window's size, stretched onto the window afterwards; with more than one sample per pixel it is
/// multisampled and resolved into a plain buffer of the same size before the stretch (GLES resolves only
/// between rectangles of one size). A smaller scene uses the lower-left corner of the storage it has, so a
/// scale that moves a step does not reallocate (and scatter) the driver's memory; storage is made again
/// only when it is too small, more than twice the pixels needed, or of another sample count. Release
/// frees it.
class SceneTarget {
public:
    explicit SceneTarget(const GlFunctions& gl) : gl_(gl) {}
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    /// Binds a target of at least `width` × `height` with `samples` per pixel (at most what the driver
    /// offers; 1 or less is one) for drawing into its corner of that size; false (nothing bound) when
    /// the driver cannot make one.
    bool Bind(int width, int height, int samples = 1);
    /// Stretches what was drawn over `framebuffer`'s `width` × `height` pixels and binds that framebuffer.
    void Present(GLuint framebuffer, int width, int height) const;
    void Release();

private:
    void Allocate(int width, int height, int samples);

    const GlFunctions& gl_;
    GLuint framebuffer_ = 0;
    GLuint color_ = 0;
    GLuint depth_ = 0;
    /// The single-sample copy a multisampled target resolves into.
    GLuint resolveFramebuffer_ = 0;
    GLuint resolveColor_ = 0;
    /// Allocated size and samples, and the corner drawn this frame.
    int width_ = 0;
    int height_ = 0;
    int samples_ = 1;
    int usedWidth_ = 0;
    int usedHeight_ = 0;
};

}  // namespace Engine
