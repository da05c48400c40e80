/*
 * Keeps one set of renderbuffers across frames and draws into the lower-left corner of it. Bind
 * decides whether the storage still fits and calls Allocate when it does not; Present then copies
 * the corner recorded by the last Bind, so it must follow a Bind that returned true. A non-zero
 * resolve framebuffer is what tells Present that the target is multisampled.
 */
#include "engine/render/SceneTarget.h"

#include <algorithm>

namespace Engine {

SceneTarget::~SceneTarget() {
    Release();
}

bool SceneTarget::Bind(int width, int height, int samples) {
    if (framebuffer_ == 0) {
        gl_.GenFramebuffers(1, &framebuffer_);
        gl_.GenRenderbuffers(1, &color_);
        gl_.GenRenderbuffers(1, &depth_);
    }
    GLint most = 1;
    gl_.GetIntegerv(GL_MAX_SAMPLES, &most);
    // Clamped before the comparison with samples_, so asking for more than the driver offers does
    // not reallocate on every call.
    samples = std::clamp(samples, 1, std::max(most, 1));
    usedWidth_ = width;
    usedHeight_ = height;
    const bool tooSmall = width > width_ || height > height_;
    // With 1920 × 1080 stored (2,073,600 pixels), 1440 × 810 keeps it (twice that is 2,332,800),
    // but 1344 × 756 reallocates (2,032,128).
    const bool tooBig = static_cast<long>(width_) * height_ > 2L * width * height;
    if (tooSmall || tooBig || samples != samples_) {
        Allocate(width, height, samples);
    }
    // Needed even after Allocate, which leaves the resolve framebuffer bound when multisampling.
    gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    if (gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        // Deleting the bound framebuffer returns the binding to 0, and the cleared sizes make the
        // next Bind start afresh.
        Release();
        return false;
    }
    return true;
}

void SceneTarget::Allocate(int width, int height, int samples) {
    width_ = width;
    height_ = height;
    samples_ = samples;
    // A count of 0 asks GL for ordinary single-sample storage.
    const GLsizei count = samples > 1 ? samples : 0;
    gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    gl_.BindRenderbuffer(GL_RENDERBUFFER, color_);
    gl_.RenderbufferStorageMultisample(GL_RENDERBUFFER, count, GL_RGBA8, width_, height_);
    gl_.BindRenderbuffer(GL_RENDERBUFFER, depth_);
    gl_.RenderbufferStorageMultisample(GL_RENDERBUFFER, count, GL_DEPTH_COMPONENT24, width_, height_);
    gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (samples <= 1) {
        // Left in place, it would make Present resolve a target that has one sample.
        if (resolveFramebuffer_ != 0) {
            gl_.DeleteFramebuffers(1, &resolveFramebuffer_);
            gl_.DeleteRenderbuffers(1, &resolveColor_);
            resolveFramebuffer_ = resolveColor_ = 0;
        }
        gl_.BindRenderbuffer(GL_RENDERBUFFER, 0);
        return;
    }
    if (resolveFramebuffer_ == 0) {
        gl_.GenFramebuffers(1, &resolveFramebuffer_);
        gl_.GenRenderbuffers(1, &resolveColor_);
    }
    gl_.BindRenderbuffer(GL_RENDERBUFFER, resolveColor_);
    gl_.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
    gl_.BindRenderbuffer(GL_RENDERBUFFER, 0);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_);
    gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor_);
}

void SceneTarget::Present(GLuint framebuffer, int width, int height) const {
    GLuint source = framebuffer_;
    if (resolveFramebuffer_ != 0) {
        gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
        gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_);
        gl_.BlitFramebuffer(0, 0, usedWidth_, usedHeight_, 0, 0, usedWidth_, usedHeight_, GL_COLOR_BUFFER_BIT,
                            GL_NEAREST);
        source = resolveFramebuffer_;
    }
    gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, source);
    gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    gl_.BlitFramebuffer(0, 0, usedWidth_, usedHeight_, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    // Sets both the read and draw bindings, which the blits had pointed at different framebuffers.
    gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

void SceneTarget::Release() {
    if (framebuffer_ == 0) {
        return;
    }
    gl_.DeleteFramebuffers(1, &framebuffer_);
    gl_.DeleteRenderbuffers(1, &color_);
    gl_.DeleteRenderbuffers(1, &depth_);
    if (resolveFramebuffer_ != 0) {
        gl_.DeleteFramebuffers(1, &resolveFramebuffer_);
        gl_.DeleteRenderbuffers(1, &resolveColor_);
    }
    // Zero names make a second Release do nothing and the next Bind generate new objects.
    framebuffer_ = color_ = depth_ = resolveFramebuffer_ = resolveColor_ = 0;
    width_ = height_ = usedWidth_ = usedHeight_ = 0;
    samples_ = 1;
}

}  // namespace Engine
