#include "engine/render/PipelineWarmUp.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Scene.h"
#include "engine/mesh/MeshData.h"
#include "engine/render/RendererImpl.h"
#include "engine/render/TextureLibrary.h"
#include "engine/ui/UiSystem.h"

namespace Engine {
namespace {

/// Clockwise on screen, the renderer's front face, and covering the whole viewport when drawn with
/// identity matrices.
constexpr glm::vec3 COVER[3] = {{-1.0f, -1.0f, 0.0f}, {-1.0f, 3.0f, 0.0f}, {3.0f, -1.0f, 0.0f}};

}  // namespace

void PipelineWarmUp::SetLitUniforms(const Renderer::Impl& r) {
    const GlFunctions& gl = r.gl;
    const glm::mat4 identity(1.0f);
    gl.UniformMatrix4fv(r.litU.viewProjection, 1, GL_FALSE, glm::value_ptr(identity));
    gl.Uniform1i(r.litU.texture, 0);
    gl.Uniform2f(r.litU.fogRange, 1e9f, 2e9f);
    gl.Uniform2f(r.litU.verticalFog, 0.0f, 0.0f);
}

/// The cover triangle as a mesh, drawn with the 1 × 1 white texture and with a generated one: mipmapped
/// 16 × 16 and single-level 1 × 1 textures sample through different variants.
void PipelineWarmUp::DrawMeshes(Renderer::Impl& r, uint32_t mesh, GLuint pattern, FrameStats& stats) {
    const GlFunctions& gl = r.gl;
    r.lit->Use();
    gl.ActiveTexture(GL_TEXTURE0);
    const MeshInstance half{glm::mat4(1.0f), glm::vec4(1.0f, 1.0f, 1.0f, 0.5f)};
    gl.BindBuffer(GL_ARRAY_BUFFER, r.instanceVbo);
    gl.StreamData(GL_ARRAY_BUFFER, &half, sizeof half, r.instanceCapacity);
    r.meshStore->Bind(mesh, r.instanceVbo, 0);
    for (const GLuint texture : {r.white, pattern}) {
        gl.BindTexture(GL_TEXTURE_2D, texture);
        gl.DrawElementsInstanced(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr, 1);
        stats.drawCalls++;
    }
    gl.BindVertexArray(0);
}

void PipelineWarmUp::DrawSprites(Renderer::Impl& r, FrameStats& stats) {
    const GlFunctions& gl = r.gl;
    const glm::mat4 identity(1.0f);
    r.sprite->Use();
    gl.UniformMatrix4fv(r.spriteU.viewProjection, 1, GL_FALSE, glm::value_ptr(identity));
    gl.Uniform2f(r.spriteU.fogRange, 1e9f, 2e9f);
    r.spriteVertices.clear();
    for (const glm::vec3& corner : COVER) {
        r.spriteVertices.push_back({corner, {0.0f, 0.0f}, glm::vec4(1.0f)});
    }
    r.DrawSpriteVertices();
    r.spriteVertices.clear();
    stats.drawCalls++;
}

/// A scene drawn below full size is stretched onto the window by a blit, which the driver draws with a
/// program of its own.
void PipelineWarmUp::StretchScene(Renderer::Impl& r, FrameStats& stats) {
    GLint window = 0;
    r.gl.GetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &window);
    if (r.sceneTarget->Bind(2, 2)) {
        r.sceneTarget->Present(static_cast<GLuint>(window), 1, 1);
        stats.drawCalls++;
    }
    r.sceneTarget->Release();
    r.gl.Viewport(0, 0, 1, 1);
}

void PipelineWarmUp::Run(Renderer::Impl& r, Scene& scene) {
    r.warmedUp = true;
    const GlFunctions& gl = r.gl;
    MeshData cover;
    cover.positions.assign(std::begin(COVER), std::end(COVER));
    cover.normals.assign(3, glm::vec3(0.0f, 1.0f, 0.0f));
    cover.uvs.assign(3, glm::vec2(0.0f));
    cover.indices = {0, 1, 2};
    const uint32_t mesh = r.meshStore->Upload(cover, 0);
    const GLuint pattern = r.UploadTexture(TextureLibrary::Missing());

    // Counted apart: these draws must not make the frame look like one that shows something.
    FrameStats warm;
    gl.Viewport(0, 0, 1, 1);
    r.lit->Use();
    SetLitUniforms(r);
    r.BeginOpaque();
    DrawMeshes(r, mesh, pattern, warm);
    r.BeginTransparent();
    DrawMeshes(r, mesh, pattern, warm);
    DrawSprites(r, warm);
    if (const UiSystem* ui = scene.FindExtension<UiSystem>()) {
        r.worldText->WarmUp(*ui, warm);
        gl.DepthMask(GL_TRUE);
        gl.Disable(GL_BLEND);
        r.ui->WarmUp(*ui, warm);
    }
    gl.DepthMask(GL_TRUE);
    gl.Disable(GL_BLEND);
    StretchScene(r, warm);

    r.stats.warmUpDraws = warm.drawCalls;
    gl.DeleteTextures(1, &pattern);
    r.meshStore->Release(mesh);
}

}  // namespace Engine
