#pragma once

// Internal to the renderer.

#include <cstdint>

#include "engine/render/GlFunctions.h"
#include "engine/render/Renderer.h"

namespace Engine {

class Scene;
struct FrameStats;

/// Draws once with every program and pipeline state of the renderer's frames (opaque and see-through
/// meshes with both kinds of mesh texture, sprites, world text, screen UI with each UI texture, the
/// stretch of a scene drawn below full size) into
/// the framebuffer's bottom-left pixel. A driver that builds shader variants on first use (llvmpipe
/// JIT-compiles one per program, texture kind and blend and depth state, tens of milliseconds each)
/// then does it in an empty frame instead of in the first frame that shows the game.
class PipelineWarmUp {
public:
    /// Runs once per renderer, in a frame without a camera, before that frame is cleared; uploads the
    /// UI textures of `scene`, if it has a UI, and counts its draws in the frame's warmUpDraws. Leaves
    /// GL state as a frame expects it at its start.
    static void Run(Renderer::Impl& renderer, Scene& scene);

private:
    static void SetLitUniforms(const Renderer::Impl& renderer);
    static void DrawMeshes(Renderer::Impl& renderer, uint32_t mesh, GLuint pattern, FrameStats& stats);
    static void DrawSprites(Renderer::Impl& renderer, FrameStats& stats);
    static void StretchScene(Renderer::Impl& renderer, FrameStats& stats);
};

}  // namespace Engine
