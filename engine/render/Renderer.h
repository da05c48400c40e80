#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/FrameStats.h"

namespace Engine {

class Scene;

/// Draws a scene with OpenGL 3.3 core or GLES 3: every active MeshRenderer with a MeshFilter (except
/// those merged into a static batch), then particles and trails, from the scene's main camera, lit by
/// the scene's RenderSettings. Owns the GPU copies of meshes and textures and the particle and trail
/// simulations; each goes when its component goes. Must be destroyed while its GL context is current.
class Renderer {
public:
    /// Looks a GL function up by name in the current context (SDL_GL_GetProcAddress, eglGetProcAddress).
    using ProcLoader = void* (*)(const char* name);

    /// A renderer for the current GL context, or null with the reason in `error`.
    static std::unique_ptr<Renderer> Create(ProcLoader loader, std::string* error);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Advances particles and trails by this frame's game time and draws `scene` into the current
    /// framebuffer of `width` × `height` pixels. Without a camera the frame is only cleared.
    void Render(Scene& scene, int width, int height);
    const FrameStats& LastFrame() const;
    /// Waits until the GPU has done all the work sent so far.
    void Finish() const;
    /// The current framebuffer as RGBA, top row first.
    void ReadPixels(int width, int height, std::vector<uint8_t>& rgba) const;
    /// Meshes held on the GPU.
    size_t ResidentMeshes() const;

private:
    friend class PipelineWarmUp;
    struct Impl;
    explicit Renderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace Engine
