/*
 * Turns a scene into GL draw calls, once per frame. A walk over the object tree updates particles
 * and trails, gathers meshes and labels and picks the camera; culling then sorts the visible
 * meshes into opaque and see-through lists, which become instanced batches in one shared buffer.
 * The 3D scene is drawn either straight into the caller's framebuffer or into a smaller or
 * multisampled target that is stretched onto it, and the overlay and UI follow at full size. The
 * per-frame lists hold pointers into the scene and caches, so they are emptied and refilled on
 * each render.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <unordered_map>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/GlFunctions.h"
#include "engine/render/GlMeshStore.h"
#include "engine/render/GlProgram.h"
#include "engine/render/MeshCache.h"
#include "engine/render/PipelineWarmUp.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RendererImpl.h"
#include "engine/render/ShaderSource.h"
#include "engine/render/SpriteBuilder.h"
#include "engine/render/TextureLibrary.h"
#include "engine/render/UiPass.h"
#include "engine/render/WorldTextPass.h"
#include "engine/scene/MeshFilter.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/ParticleEmitter.h"
#include "engine/scene/TextLabel.h"
#include "engine/scene/TrailRenderer.h"

namespace Engine {
namespace {

/// Below this a scene is too blurred to play; settings asking for less get this.
constexpr float MIN_RENDER_SCALE = 0.25f;
/// The dynamic mode keeps the scene at least this many pixels tall: a small window costs little to
/// fill, and frames that run late there are held back by something scaling cannot help.
constexpr float MIN_DYNAMIC_HEIGHT = 540.0f;
/// Frames at full size before the offscreen target of a smaller scene is freed.
constexpr int KEEP_TARGET_FRAMES = 600;
/// The frame budget where the game sets no target frame rate.
constexpr int DEFAULT_FRAME_RATE = 60;

/// The six planes of a view-projection matrix, pointing inwards.
struct Frustum {
    glm::vec4 planes[6];

    // A point is inside when its clip x, y and z lie between -w and w, and each of those six tests
    // is a sum or difference of matrix rows. glm stores columns first, hence `m[column][row]`.
    // With an identity matrix, row3 + row0 is (1, 0, 0, 1), which says x must be at least -1.
    explicit Frustum(const glm::mat4& m) {
        const glm::vec4 row0{m[0][0], m[1][0], m[2][0], m[3][0]};
        const glm::vec4 row1{m[0][1], m[1][1], m[2][1], m[3][1]};
        const glm::vec4 row2{m[0][2], m[1][2], m[2][2], m[3][2]};
        const glm::vec4 row3{m[0][3], m[1][3], m[2][3], m[3][3]};
        const glm::vec4 raw[6] = {row3 + row0, row3 - row0, row3 + row1,
                                  row3 - row1, row3 + row2, row3 - row2};
        for (int i = 0; i < 6; ++i) {
            // Dividing by the normal's length turns the plane equation into a distance in world
            // units, which can be compared with a radius.
            planes[i] = raw[i] / glm::length(glm::vec3(raw[i]));
        }
    }
    // A sphere is rejected once it lies wholly behind one plane: at a distance of -3, radius 2 is
    // out and radius 4 stays. Near the corners a sphere outside may still pass, which costs a draw
    // but loses nothing visible.
    bool Sees(const glm::vec3& center, float radius) const {
        for (const glm::vec4& p : planes) {
            if (glm::dot(glm::vec3(p), center) + p.w < -radius) {
                return false;
            }
        }
        return true;
    }
};

}  // namespace

Renderer::Impl::~Impl() {
    // Simulations and meshes go before the store and the programs they were drawn with.
    meshes.reset();
    meshStore.reset();
    sceneTarget.reset();
    // The white texture is not in this map, because Texture returns it without storing it, so it
    // is deleted on its own below.
    for (const auto& [name, texture] : textures) {
        gl.DeleteTextures(1, &texture);
    }
    if (white != 0) {
        gl.DeleteTextures(1, &white);
    }
    // Init creates these three objects together, so one check covers them; after an early failure
    // they are all still zero.
    if (spriteVao != 0) {
        gl.DeleteVertexArrays(1, &spriteVao);
        gl.DeleteBuffers(1, &spriteVbo);
        gl.DeleteBuffers(1, &instanceVbo);
    }
}

// Needs a loaded function table and a current GL context. On failure `error` is filled by the part
// that failed, and the destructor cleans up whatever was already made.
bool Renderer::Impl::Init(std::string* error) {
    const auto* version = reinterpret_cast<const char*>(gl.GetString(GL_VERSION));
    // GetString may return null, and a std::string must not be built from that.
    flavor = ShaderSource::FlavorFor(version ? version : "");
    lit = std::make_unique<GlProgram>(gl);
    sprite = std::make_unique<GlProgram>(gl);
    if (!lit->Build("mesh", flavor, ShaderSource::LitVertex(), ShaderSource::LitFragment(), error) ||
        !sprite->Build("sprite", flavor, ShaderSource::SpriteVertex(), ShaderSource::SpriteFragment(),
                       error)) {
        return false;
    }
    const GlProgram& l = *lit;
    // The values are matched to the fields of `litU` by position, so the order here must follow
    // their declaration.
    litU = {l.Uniform("uViewProjection"),  l.Uniform("uTexture"),       l.Uniform("uEmission"),
            l.Uniform("uUnlit"),           l.Uniform("uToLight"),       l.Uniform("uLightColor"),
            l.Uniform("uSkyAmbient"),      l.Uniform("uGroundAmbient"), l.Uniform("uCameraPosition"),
            l.Uniform("uFogColor"),        l.Uniform("uFogRange"),      l.Uniform("uVerticalFog"),
            l.Uniform("uVerticalFogColor")};
    litU.specular = l.Uniform("uSpecular");
    const GlProgram& s = *sprite;
    spriteU = {s.Uniform("uViewProjection"), s.Uniform("uCameraPosition"), s.Uniform("uFogColor"),
               s.Uniform("uFogRange")};
    meshStore = std::make_unique<GlMeshStore>(gl);
    meshes = std::make_unique<MeshCache>(*meshStore);
    ui = std::make_unique<UiPass>(gl);
    sceneTarget = std::make_unique<SceneTarget>(gl);
    // World text borrows the UI pass's textures, so `ui` has to exist first.
    worldText = std::make_unique<WorldTextPass>(gl, ui->Textures());
    sky = std::make_unique<SkyPass>(gl);
    overlay = std::make_unique<ScreenOverlayPass>(gl);
    if (!ui->Init(flavor, error) || !worldText->Init(flavor, error) || !sky->Init(flavor, error) ||
        !overlay->Init(flavor, error)) {
        return false;
    }
    white = UploadTexture(Image{1, 1, {255, 255, 255, 255}});

    gl.GenBuffers(1, &instanceVbo);
    gl.GenVertexArrays(1, &spriteVao);
    gl.GenBuffers(1, &spriteVbo);
    gl.BindVertexArray(spriteVao);
    // VertexAttribPointer records the buffer bound at the time of the call, so the sprite buffer
    // must be bound before the three attributes are described. Position, uv and colour take slots
    // 0, 1 and 2, interleaved in one SpriteVertex.
    gl.BindBuffer(GL_ARRAY_BUFFER, spriteVbo);
    const auto stride = static_cast<GLsizei>(sizeof(SpriteVertex));
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<void*>(offsetof(SpriteVertex, position)));
    gl.EnableVertexAttribArray(1);
    gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<void*>(offsetof(SpriteVertex, uv)));
    gl.EnableVertexAttribArray(2);
    gl.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<void*>(offsetof(SpriteVertex, color)));
    gl.BindVertexArray(0);
    return true;
}

GLuint Renderer::Impl::UploadTexture(const Image& image) {
    GLuint texture = 0;
    gl.GenTextures(1, &texture);
    gl.BindTexture(GL_TEXTURE_2D, texture);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                  image.rgba.data());
    // The minifying filter reads mip levels, so without this the texture would be incomplete and
    // sample as black. It must come after level 0 is filled.
    gl.GenerateMipmap(GL_TEXTURE_2D);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return texture;
}

// Gives a texture by name, generating and uploading it on first use. An empty name means the plain
// white texture. The map keeps ownership, so callers must not delete what they get.
GLuint Renderer::Impl::Texture(const std::string& name) {
    if (name.empty()) {
        return white;
    }
    if (auto found = textures.find(name); found != textures.end()) {
        return found->second;
    }
    std::optional<Image> image = TextureLibrary::Generate(name);
    if (!image) {
        Log::Write("renderer: no texture named \"" + name + "\"; drawing a checker in its place");
        image = TextureLibrary::Missing();
    }
    const GLuint texture = UploadTexture(*image);
    // A checker is stored under the missing name too, so the message is logged once per name
    // rather than every frame.
    textures.emplace(name, texture);
    return texture;
}

// Visits an object, then its children. An inactive object ends the walk there, so its whole
// subtree is neither drawn nor simulated in this frame.
void Renderer::Impl::Collect(SceneObject& object) {
    if (!object.ActiveSelf()) {
        return;
    }
    for (const auto& component : object.Components()) {
        Component* c = component.get();
        if (const auto* renderer = dynamic_cast<const MeshRenderer*>(c)) {
            AddMesh(object, *renderer);
        } else if (auto* emitter = dynamic_cast<ParticleEmitter*>(c)) {
            StepEmitter(object, *emitter);
        } else if (auto* trail = dynamic_cast<TrailRenderer*>(c)) {
            StepTrail(object, *trail);
        } else if (auto* label = dynamic_cast<TextLabel*>(c)) {
            worldText->Add(object, *label);
        } else if (auto* cam = dynamic_cast<Camera*>(c); cam && Camera::Outranks(*cam, camera)) {
            // Holds the best camera met so far; it stays null if the walk finds none that
            // qualifies.
            camera = cam;
        }
    }
    for (SceneObject* child : object.Children()) {
        Collect(*child);
    }
}

void Renderer::Impl::AddMesh(SceneObject& object, const MeshRenderer& renderer) {
    if (!renderer.Enabled() || renderer.batched) {
        return;
    }
    // A renderer without a filter, or whose mesh is empty, adds nothing.
    auto* filter = object.GetComponent<MeshFilter>();
    const GpuMesh* mesh = filter ? meshes->Get(*filter) : nullptr;
    if (mesh) {
        // The matrix is kept by pointer and read later in the same render, so the transform must
        // not go away in between. The distance is a placeholder until Cull sets it, and the last
        // value is the item's place in the order of the walk.
        candidates.push_back({mesh, renderer.material.get(), &object.GetTransform().LocalToWorld(),
                              renderer.Color(), renderer.sortingOrder, 0.0f,
                              static_cast<uint32_t>(candidates.size())});
    }
}

void Renderer::Impl::StepEmitter(SceneObject& object, ParticleEmitter& emitter) {
    auto& tracked = particles.Get(emitter);
    // A gap means the emitter was not reached last frame, for example because its object was
    // inactive. Last stepped in frame 10 and now in 12, 11 differs from 12 and the old particles
    // are dropped instead of reappearing frozen in the air.
    if (tracked.lastFrame + 1 != frame) {
        tracked.simulation.Clear();
    }
    tracked.lastFrame = frame;
    tracked.simulation.Step(emitter, object.GetTransform().LocalToWorld(), Time::deltaTime());
    if (!tracked.simulation.Particles().empty()) {
        liveParticles.push_back(&tracked.simulation);
    }
}

void Renderer::Impl::StepTrail(SceneObject& object, TrailRenderer& trail) {
    auto& tracked = trails.Get(trail);
    // The same gap rule as for emitters: a trail starts afresh instead of stretching from where it
    // was last seen.
    if (tracked.lastFrame + 1 != frame) {
        tracked.simulation = TrailSimulation();
    }
    tracked.lastFrame = frame;
    const Transform& t = object.GetTransform();
    // Trails work from absolute time where particles use the frame's delta; DrawSprites later
    // passes the same clock when it builds the ribbon.
    tracked.simulation.Step(trail, t.Position(), t.Forward(), t.Up(), Time::time());
    // A ribbon needs at least two points.
    if (tracked.simulation.Points().size() > 1) {
        liveTrails.emplace_back(&tracked.simulation, &trail);
    }
}

// Splits the candidates into the opaque and see-through lists, leaving out what the camera cannot
// see, and records each item's distance from the eye.
void Renderer::Impl::Cull(const glm::mat4& viewProjection, const glm::vec3& eye) {
    const Frustum frustum(viewProjection);
    for (DrawItem& item : candidates) {
        const glm::mat4& m = *item.model;
        const glm::vec3 center = glm::vec3(m * glm::vec4(item.mesh->center, 1.0f));
        // The columns' lengths are the scale along each axis. Taking the largest keeps the sphere
        // big enough under uneven scaling: scales of 1, 3 and 2 turn a radius of 2 into 6.
        const float scale = std::max(
            {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
        if (!frustum.Sees(center, item.mesh->radius * scale)) {
            stats.culled++;
            continue;
        }
        item.distance = glm::distance(center, eye);
        // Either the material's flag or a renderer colour with alpha below 1 is enough to need
        // blending.
        const bool seeThrough = (item.material && item.material->transparent) || item.color.w < 1.0f;
        (seeThrough ? transparent : opaque).push_back(item);
    }
}

// Builds opaque batches first and see-through ones after them, and returns the index where the
// second group starts. DrawScene uses it to draw the two ranges under different GL states.
size_t Renderer::Impl::Batch() {
    batches.clear();
    instances.clear();
    DrawBatching::Opaque(opaque, batches, instances);
    const size_t seeThrough = batches.size();
    DrawBatching::Transparent(transparent, batches, instances);
    gl.BindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    // One upload serves both groups, so each batch finds its instances by an offset into this
    // buffer. It has to happen before the first DrawBatches of the frame.
    gl.StreamData(GL_ARRAY_BUFFER, instances.data(), instances.size() * sizeof(MeshInstance),
                  instanceCapacity);
    return seeThrough;
}

// Sets what stays the same for all of the frame's batches. Reads the camera without a check, so
// one must have been found.
void Renderer::Impl::SetFrameUniforms(Scene& scene, const glm::mat4& viewProjection, const glm::vec3& eye) {
    const RenderSettings& settings = scene.Extension<RenderSettings>();
    const glm::vec3 fogColor = glm::vec3(camera->backgroundColor);
    // A fog that never starts keeps the shaders free of a branch.
    const glm::vec2 fogRange =
        settings.fog ? glm::vec2(settings.fogStart, std::max(settings.fogEnd, settings.fogStart + 1))
                     : glm::vec2(1e9f, 2e9f);
    lit->Use();
    gl.UniformMatrix4fv(litU.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    gl.Uniform1i(litU.texture, 0);
    // The light travels one way and the shader wants the way back, hence the minus. The small
    // downward nudge lets a zero direction normalise, giving light from straight above.
    const glm::vec3 toLight = -glm::normalize(settings.lightDirection + glm::vec3(0, -1e-6f, 0));
    gl.Uniform3f(litU.toLight, toLight.x, toLight.y, toLight.z);
    gl.Uniform3f(litU.lightColor, settings.lightColor.x, settings.lightColor.y, settings.lightColor.z);
    gl.Uniform3f(litU.skyAmbient, settings.skyAmbient.x, settings.skyAmbient.y, settings.skyAmbient.z);
    gl.Uniform3f(litU.groundAmbient, settings.groundAmbient.x, settings.groundAmbient.y,
                 settings.groundAmbient.z);
    gl.Uniform3f(litU.cameraPosition, eye.x, eye.y, eye.z);
    gl.Uniform3f(litU.fogColor, fogColor.x, fogColor.y, fogColor.z);
    gl.Uniform2f(litU.fogRange, fogRange.x, fogRange.y);
    sprite->Use();
    // Uniforms belong to a program, so the values shared with the lit program are set again for
    // sprites.
    gl.UniformMatrix4fv(spriteU.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    gl.Uniform3f(spriteU.cameraPosition, eye.x, eye.y, eye.z);
    gl.Uniform3f(spriteU.fogColor, fogColor.x, fogColor.y, fogColor.z);
    gl.Uniform2f(spriteU.fogRange, fogRange.x, fogRange.y);
}

void Renderer::Impl::SetVerticalFog(const Material* material) {
    // An empty or reversed range means no vertical fog. Zeros must still be sent, since the
    // uniform would otherwise keep the previous material's range.
    if (!material || material->verticalFogMin >= material->verticalFogMax) {
        gl.Uniform2f(litU.verticalFog, 0.0f, 0.0f);
        return;
    }
    const glm::vec4& c = material->verticalFogColor;
    gl.Uniform2f(litU.verticalFog, material->verticalFogMin, material->verticalFogMax);
    gl.Uniform3f(litU.verticalFogColor, c.x, c.y, c.z);
}

// Needs the lit program in use and texture unit 0 active, as DrawBatches arranges. A null material
// draws white, without emission or highlights, and lit.
void Renderer::Impl::SetMaterial(const Material* material) {
    const glm::vec3 emission = material ? material->emission : glm::vec3(0);
    gl.BindTexture(GL_TEXTURE_2D, Texture(material ? material->texture : std::string()));
    gl.Uniform3f(litU.emission, emission.x, emission.y, emission.z);
    const float specular = material ? std::max(material->specular, 0.0f) : 0.0f;
    // A negative strength counts as no highlight, and the exponent is held at 1 or more.
    gl.Uniform2f(litU.specular, specular, material ? std::max(material->shininess, 1.0f) : 1.0f);
    gl.Uniform1f(litU.unlit, material && material->unlit ? 1.0f : 0.0f);
    SetVerticalFog(material);
}

// Draws the batches from `from` up to but not including `to`, in their stored order. Depth and
// blend state come from BeginOpaque or BeginTransparent beforehand.
void Renderer::Impl::DrawBatches(size_t from, size_t to) {
    lit->Use();
    gl.ActiveTexture(GL_TEXTURE0);
    for (size_t i = from; i < to; ++i) {
        const DrawBatch& batch = batches[i];
        // The first batch of a range sets its material regardless, because other draws may have
        // changed the bound texture since. After that, neighbours sharing a material skip the
        // work.
        if (i == from || batch.material != batches[i - 1].material) {
            SetMaterial(batch.material);
        }
        // This draw call takes no first instance, so the batch's offset is handed to Bind instead.
        meshStore->Bind(batch.mesh->id, instanceVbo, batch.firstInstance);
        gl.DrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(batch.mesh->indexCount), GL_UNSIGNED_INT,
                                 nullptr, static_cast<GLsizei>(batch.instanceCount));
        stats.drawCalls++;
        // Three indices make a triangle: 36 indices drawn for 10 instances count as 120.
        stats.triangles += batch.mesh->indexCount / 3 * batch.instanceCount;
    }
    gl.BindVertexArray(0);
}

// Collects trails and then particles into one vertex list and draws them in a single call, with
// trails first. The list is a member and is cleared rather than rebuilt, so its memory is reused.
void Renderer::Impl::DrawSprites(const std::optional<glm::vec3>& sight) {
    spriteVertices.clear();
    const float now = Time::time();
    for (const auto& [simulation, trail] : liveTrails) {
        SpriteBuilder::AddTrail(simulation->Points(), *trail, now, spriteVertices);
    }
    // The camera's own axes are passed along so that the particle quads can face it.
    const glm::vec3 right = glm::normalize(camera->GetTransform().Right());
    const glm::vec3 up = glm::normalize(camera->GetTransform().Up());
    for (const ParticleSimulation* simulation : liveParticles) {
        // The sight target goes only to emitters that asked to keep the view clear; the others get
        // null.
        SpriteBuilder::AddParticles(simulation->Particles(), camera->GetTransform().Position(), right, up,
                                    simulation->KeepsSightClear() && sight ? &*sight : nullptr,
                                    spriteVertices);
        stats.particles += simulation->Particles().size();
    }
    if (spriteVertices.empty()) {
        return;
    }
    DrawSpriteVertices();
    stats.drawCalls++;
    stats.triangles += spriteVertices.size() / 3;
}

// Shared with the warm-up, which fills `spriteVertices` itself. The caller sets the uniforms and
// the blend state.
void Renderer::Impl::DrawSpriteVertices() {
    sprite->Use();
    gl.BindVertexArray(spriteVao);
    gl.BindBuffer(GL_ARRAY_BUFFER, spriteVbo);
    gl.StreamData(GL_ARRAY_BUFFER, spriteVertices.data(), spriteVertices.size() * sizeof(SpriteVertex),
                  spriteCapacity);
    // Sprites are drawn whichever way they wind. Culling is turned back on because the meshes rely
    // on it.
    gl.Disable(GL_CULL_FACE);
    gl.DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(spriteVertices.size()));
    gl.Enable(GL_CULL_FACE);
    gl.BindVertexArray(0);
}

void Renderer::Impl::BeginOpaque() const {
    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LEQUAL);
    gl.DepthMask(GL_TRUE);
    gl.Enable(GL_CULL_FACE);
    gl.CullFace(GL_BACK);
    // The view matrix mirrors z, which turns the meshes' outward winding clockwise on screen.
    gl.FrontFace(GL_CW);
    gl.Disable(GL_BLEND);
}

// Changes only what differs from BeginOpaque, so that must have run first. The depth test stays on
// and hides surfaces behind solid ones.
void Renderer::Impl::BeginTransparent() const {
    gl.Enable(GL_BLEND);
    gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Without depth writes, a see-through surface cannot hide another one drawn after it.
    gl.DepthMask(GL_FALSE);
}

// The functions must be loaded before Init makes its first GL call. On failure this returns null
// and the half-built Impl is destroyed.
std::unique_ptr<Renderer> Renderer::Create(ProcLoader loader, std::string* error) {
    auto impl = std::make_unique<Impl>();
    if (!impl->gl.Load(loader, error) || !impl->Init(error)) {
        return nullptr;
    }
    return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

Renderer::Renderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Defined here because destroying the unique_ptr needs the complete Impl.
Renderer::~Renderer() = default;

const FrameStats& Renderer::LastFrame() const {
    return impl_->stats;
}

size_t Renderer::ResidentMeshes() const {
    return impl_->meshes->Resident();
}

// Draws one frame into whichever framebuffer is bound on entry. Without a camera the scene is only
// cleared, and the UI is still drawn on top.
void Renderer::Render(Scene& scene, int width, int height) {
    Impl& r = *impl_;
    const GlFunctions& gl = r.gl;
    r.stats = {};
    // The cache counts uploads over its lifetime, so a frame's share is the difference. The
    // warm-up's mesh goes straight to the store and is not included.
    const size_t uploadsBefore = r.meshes->Uploads();
    r.frame++;
    // Sweeping comes before the walk because it can erase GPU meshes that the lists are about to
    // point to.
    r.meshes->Sweep();
    r.particles.Sweep();
    r.trails.Sweep();
    r.candidates.clear();
    r.opaque.clear();
    r.transparent.clear();
    r.liveParticles.clear();
    r.liveTrails.clear();
    r.worldText->BeginFrame();
    r.camera = nullptr;
    for (SceneObject* root : scene.Roots()) {
        r.Collect(*root);
    }
    r.stats.uploads = r.meshes->Uploads() - uploadsBefore;
    // Happens at most once, in the first frame that has no camera, even if frames with one came
    // earlier.
    if (!r.camera && !r.warmedUp) {
        PipelineWarmUp::Run(r, scene);
        r.overlay->WarmUp(r.stats);
    }

    GLint window = 0;
    // The caller's framebuffer need not be number 0, so its name is noted before the offscreen
    // target is bound.
    gl.GetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &window);
    const RenderSettings& settings = scene.Extension<RenderSettings>();
    const float scale = r.SceneScale(settings, height);
    // Rounded to whole pixels and at least one: 1280 at a scale of 0.5 gives 640.
    const int sceneWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale)));
    const int sceneHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)));
    // Multisampling goes through the offscreen target too, so the setting (and its memory) can change at
    // run time: a window's own samples are fixed when it opens.
    const bool offscreen = r.camera && width > 0 && height > 0 &&
                           (sceneWidth < width || sceneHeight < height || settings.multisamples > 1) &&
                           r.sceneTarget->Bind(sceneWidth, sceneHeight, settings.multisamples);
    // Taken from the window, not the rounded scene size, so the picture keeps its proportions once
    // stretched. The floor of 1 avoids dividing by zero.
    const float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
    if (offscreen) {
        r.framesAtFullSize = 0;
        // Reports the scale after rounding, which can differ slightly from the one asked for.
        r.stats.renderScale = static_cast<float>(sceneHeight) / static_cast<float>(height);
        r.DrawScene(scene, sceneWidth, sceneHeight, aspect);
        r.sceneTarget->Present(static_cast<GLuint>(window), width, height);
    } else {
        // Held for a while at full size: a scale that just climbed back may drop again.
        if (++r.framesAtFullSize > KEEP_TARGET_FRAMES) {
            r.sceneTarget->Release();
        }
        // Also the fallback when the offscreen target cannot be bound, and the path for frames
        // without a camera.
        r.DrawScene(scene, width, height, aspect);
    }
    // The scene may have left a smaller viewport behind.
    gl.Viewport(0, 0, width, height);
    if (r.camera) {
        r.overlay->Draw(r.camera->overlay, Time::time(), width, height, r.stats);
    }
    r.ui->Draw(scene, width, height, r.stats);
}

// Picks the share of the window to render at. Must be called once per frame, since it times the
// interval since its previous call.
float Renderer::Impl::SceneScale(const RenderSettings& settings, int height) {
    const auto now = std::chrono::steady_clock::now();
    // The first call has no earlier frame to measure from and passes -1.
    const float frameMs = lastFrameStart == std::chrono::steady_clock::time_point{}
                              ? -1.0f
                              : std::chrono::duration<float, std::milli>(now - lastFrameStart).count();
    lastFrameStart = now;
    // A scale that is not a number at all draws at full size.
    const float highest =
        std::isnan(settings.renderScale) ? 1.0f : std::clamp(settings.renderScale, MIN_RENDER_SCALE, 1.0f);
    if (!settings.dynamicScale) {
        return highest;
    }
    const int fps = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : DEFAULT_FRAME_RATE;
    // The scale at which the scene is 540 pixels tall: 0.5 for a 1080 window and 0.75 for 720. At
    // 400 it is 1.35, which the clamp below brings down to the highest scale, so such a window is
    // not shrunk.
    const float tallEnough = MIN_DYNAMIC_HEIGHT / static_cast<float>(std::max(height, 1));
    const float lowest =
        std::isnan(settings.lowestRenderScale)
            ? highest
            : std::clamp(std::max(settings.lowestRenderScale, tallEnough), MIN_RENDER_SCALE, highest);
    // The budget is in milliseconds: 60 frames per second allow about 16.7.
    return dynamicScale.Update(frameMs, 1000.0f / static_cast<float>(fps), lowest, highest);
}

// Clears, then draws opaque meshes, sky, see-through meshes, sprites and world text. Blended
// things come last because they mix with the colours already there.
void Renderer::Impl::DrawScene(Scene& scene, int width, int height, float aspect) {
    gl.Viewport(0, 0, width, height);
    const glm::vec4 background = camera ? camera->backgroundColor : glm::vec4(0, 0, 0, 1);
    gl.ClearColor(background.x, background.y, background.z, 1.0f);
    // Clearing respects the depth mask, so with writes off the old depth values would survive.
    gl.DepthMask(GL_TRUE);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!camera || width <= 0 || height <= 0) {
        return;
    }
    // The view applies first, then the projection.
    const glm::mat4 viewProjection = camera->ProjectionMatrix(aspect) * camera->ViewMatrix();
    const glm::vec3 eye = camera->GetTransform().Position();
    Cull(viewProjection, eye);
    const size_t seeThrough = Batch();
    SetFrameUniforms(scene, viewProjection, eye);

    BeginOpaque();
    DrawBatches(0, seeThrough);
    if (scene.Extension<RenderSettings>().sky) {
        // For a sky of (0.5, 0.7, 0.9) the grey is 0.68; mixing in 40% of it and darkening gives
        // hills of about (0.35, 0.43, 0.50).
        const glm::vec3 color = glm::vec3(background);
        // Hills a darker, greyer shade of the sky, so any sky colour the game picks gets matching ones.
        const glm::vec3 silhouette =
            glm::mix(color, glm::vec3(glm::dot(color, glm::vec3(0.3f, 0.5f, 0.2f))), 0.4f) * 0.62f;
        sky->Draw(viewProjection, eye, color, silhouette, stats);
    }
    BeginTransparent();
    DrawBatches(seeThrough, batches.size());
    DrawSprites(scene.Extension<RenderSettings>().sightTarget);
    worldText->Draw(scene, viewProjection, *camera, stats);
    // Undoes BeginTransparent, so the passes after the scene start with depth writes on and
    // blending off.
    gl.DepthMask(GL_TRUE);
    gl.Disable(GL_BLEND);
}

void Renderer::Finish() const {
    impl_->gl.Finish();
}

// Replaces the contents of `rgba` with the bottom-left width × height pixels of the framebuffer
// bound for reading, four bytes each. Waits for the GPU, so it is slow for use in every frame.
void Renderer::ReadPixels(int width, int height, std::vector<uint8_t>& rgba) const {
    const GlFunctions& gl = impl_->gl;
    rgba.assign(static_cast<size_t>(width) * height * 4, 0);
    gl.Finish();
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL rows run bottom up; images top down.
    const size_t row = static_cast<size_t>(width) * 4;
    // Swaps rows from the outside in: with 5 rows, 0 trades with 4 and 1 with 3, while the middle
    // one stays.
    for (int y = 0; y < height / 2; ++y) {
        std::swap_ranges(rgba.begin() + static_cast<std::ptrdiff_t>(y * row),
                         rgba.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                         rgba.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row));
    }
}

}  // namespace Engine
