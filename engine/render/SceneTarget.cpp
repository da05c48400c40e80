#include "engine/render/SceneTarget.h"

namespace Engine {

SceneTarget::~SceneTarget() {
    Release();
}

bool SceneTarget::Bind(int width, int height) {
    if (framebuffer_ == 0) {
        gl_.GenFramebuffers(1, &framebuffer_);
        gl_.GenRenderbuffers(1, &color_);
        gl_.GenRenderbuffers(1, &depth_);
    }
    gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    usedWidth_ = width;
    usedHeight_ = height;
    const bool tooSmall = width > width_ || height > height_;
    const bool tooBig = static_cast<long>(width_) * height_ > 2L * width * height;
    if (tooSmall || tooBig) {
        width_ = width;
        height_ = height;
        gl_.BindRenderbuffer(GL_RENDERBUFFER, color_);
        gl_.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
        gl_.BindRenderbuffer(GL_RENDERBUFFER, depth_);
        gl_.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
        gl_.BindRenderbuffer(GL_RENDERBUFFER, 0);
        gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
        gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    }
    if (gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Release();
        return false;
    }
    return true;
}

void SceneTarget::Present(GLuint framebuffer, int width, int height) const {
    gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    gl_.BlitFramebuffer(0, 0, usedWidth_, usedHeight_, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

void SceneTarget::Release() {
    if (framebuffer_ == 0) {
        return;
    }
    gl_.DeleteFramebuffers(1, &framebuffer_);
    gl_.DeleteRenderbuffers(1, &color_);
    gl_.DeleteRenderbuffers(1, &depth_);
    framebuffer_ = color_ = depth_ = 0;
    width_ = height_ = usedWidth_ = usedHeight_ = 0;
}

}  // namespace Engine
