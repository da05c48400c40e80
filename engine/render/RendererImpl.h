#pragma once

// Internal to the renderer: its state, shared by Renderer.cpp and PipelineWarmUp.cpp.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/render/ComponentCache.h"
#include "engine/render/DrawBatching.h"
#include "engine/render/DynamicRenderScale.h"
#include "engine/render/FrameStats.h"
#include "engine/render/GlFunctions.h"
#include "engine/render/GlMeshStore.h"
#include "engine/render/GlProgram.h"
#include "engine/render/MeshCache.h"
#include "engine/render/ParticleSimulation.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneTarget.h"
#include "engine/render/ScreenOverlayPass.h"
#include "engine/render/ShaderSource.h"
#include "engine/render/SkyPass.h"
#include "engine/render/SpriteBuilder.h"
#include "engine/render/TrailSimulation.h"
#include "engine/render/UiPass.h"
#include "engine/render/WorldTextPass.h"

namespace Engine {

class Camera;
struct Material;
class MeshRenderer;
class ParticleEmitter;
class RenderSettings;
class SceneObject;
class TrailRenderer;
struct Image;

/// A simulation with the frame it was last stepped in: one that was skipped (its object switched off)
/// starts afresh instead of resuming stale particles.
template <class Simulation>
struct Tracked {
    Simulation simulation;
    uint64_t lastFrame = 0;
};

struct LitUniforms {
    GLint viewProjection, texture, emission, unlit;
    GLint toLight, lightColor, skyAmbient, groundAmbient, cameraPosition, fogColor, fogRange;
    GLint verticalFog, verticalFogColor, specular;
};

struct SpriteUniforms {
    GLint viewProjection, cameraPosition, fogColor, fogRange;
};

struct Renderer::Impl {
    GlFunctions gl;
    GlslFlavor flavor = GlslFlavor::Desktop330;
    // Declared before the caches, which release into it when they go.
    std::unique_ptr<GlMeshStore> meshStore;
    std::unique_ptr<MeshCache> meshes;
    ComponentCache<ParticleEmitter, Tracked<ParticleSimulation>> particles;
    ComponentCache<TrailRenderer, Tracked<TrailSimulation>> trails;
    std::unique_ptr<GlProgram> lit;
    std::unique_ptr<GlProgram> sprite;
    std::unique_ptr<UiPass> ui;
    std::unique_ptr<WorldTextPass> worldText;
    std::unique_ptr<SkyPass> sky;
    std::unique_ptr<ScreenOverlayPass> overlay;
    std::unique_ptr<SceneTarget> sceneTarget;
    DynamicRenderScale dynamicScale;
    int framesAtFullSize = 0;
    std::chrono::steady_clock::time_point lastFrameStart{};
    LitUniforms litU{};
    SpriteUniforms spriteU{};
    std::unordered_map<std::string, GLuint> textures;
    GLuint white = 0;
    GLuint spriteVao = 0;
    GLuint spriteVbo = 0;
    size_t spriteCapacity = 0;

    std::vector<DrawItem> candidates;
    std::vector<DrawItem> opaque;
    std::vector<DrawItem> transparent;
    std::vector<DrawBatch> batches;
    std::vector<MeshInstance> instances;
    GLuint instanceVbo = 0;
    size_t instanceCapacity = 0;
    std::vector<const ParticleSimulation*> liveParticles;
    std::vector<std::pair<const TrailSimulation*, const TrailRenderer*>> liveTrails;
    std::vector<SpriteVertex> spriteVertices;
    Camera* camera = nullptr;
    FrameStats stats;
    uint64_t frame = 0;
    bool warmedUp = false;

    ~Impl();
    bool Init(std::string* error);
    GLuint UploadTexture(const Image& image);
    GLuint Texture(const std::string& name);

    /// The scale the scene renders at this frame in a window `height` pixels tall, from the settings and,
    /// in dynamic mode, from the time since the last frame started.
    float SceneScale(const RenderSettings& settings, int height);
    /// Draws what the camera sees into the bound framebuffer of `width` × `height` pixels, with the
    /// aspect of the window.
    void DrawScene(Scene& scene, int width, int height, float aspect);
    void Collect(SceneObject& object);
    void AddMesh(SceneObject& object, const MeshRenderer& renderer);
    void StepEmitter(SceneObject& object, ParticleEmitter& emitter);
    void StepTrail(SceneObject& object, TrailRenderer& trail);
    /// Leaves out what the view does not see and splits the rest into opaque and see-through.
    void Cull(const glm::mat4& viewProjection, const glm::vec3& eye);
    void SetFrameUniforms(Scene& scene, const glm::mat4& viewProjection, const glm::vec3& eye);
    /// Depth-tested, depth-writing, back faces culled, no blending.
    void BeginOpaque() const;
    /// Alpha blending over the opaque scene, depth-tested without writing depth.
    void BeginTransparent() const;
    /// Groups the sorted items into batches and sends their instances to the GPU; returns where the
    /// see-through batches start.
    size_t Batch();
    /// Draws batches [from, to).
    void DrawBatches(size_t from, size_t to);
    void SetMaterial(const Material* material);
    void SetVerticalFog(const Material* material);
    /// Particles and trails; puffs that keep the sight clear thin out before `sight`.
    void DrawSprites(const std::optional<glm::vec3>& sight);
    /// Draws spriteVertices, uploading them into the sprite buffer.
    void DrawSpriteVertices();
};

}  // namespace Engine
