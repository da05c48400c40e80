/*
 * Draws text labels placed in the world, all in one call per view. BeginFrame empties the queue,
 * Add queues labels worth drawing, and Draw lays them out, sorts them far to near, asks the placer
 * for a scale and an alpha, and turns glyphs into world-space triangles. Layouts are rebuilt only
 * when text, size or glyph atlas generation changed. Draw leaves the queue in place, so another
 * view can draw the same labels. The queue holds pointers, so labels, transforms and layouts must
 * stay alive until the last Draw.
 */
#include "engine/render/WorldTextPass.h"

#include <algorithm>
#include <cstddef>

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameStats.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/UiTextures.h"
#include "engine/scene/TextLabel.h"
#include "engine/ui/FlagSheet.h"
#include "engine/ui/FontSet.h"
#include "engine/ui/UiSpriteLibrary.h"
#include "engine/ui/UiSystem.h"

namespace Engine {
namespace {

constexpr std::string_view VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aPage;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
out float vPage;
void main() {
    vWorld = aPosition;
    vUv = aUv;
    vColor = aColor;
    vPage = aPage;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Both pages are sampled and one is picked, so sampling stays out of non-uniform control flow.
constexpr std::string_view FRAGMENT = R"(
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
in float vPage;
uniform sampler2D uAtlas;
uniform sampler2D uFlags;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
    vec4 glyph = texture(uAtlas, vUv);
    vec4 flag = texture(uFlags, vUv);
    vec4 texel = vColor * (vPage < 0.5 ? glyph : (vPage < 1.5 ? flag : vec4(1.0)));
    if (texel.a <= 0.002) {
        discard;
    }
    float fog = clamp((distance(vWorld, uCameraPosition) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
    fragColor = vec4(mix(texel.rgb, uFogColor, fog), texel.a);
}
)";

// The shader tells the pages apart at 0.5 and 1.5, halfway between these values, so float rounding
// cannot pick the wrong one. The numbers here and the thresholds there must change together.
enum Page : int { GLYPH_PAGE = 0, FLAG_PAGE = 1, SOLID_PAGE = 2 };

/// Outline width of the box drawn for a character no font has, per em.
constexpr float BOX_LINE = 0.06f;

}  // namespace

// UiTextures cannot be copied: the pass refers to the caller's, which must outlive it.
WorldTextPass::WorldTextPass(const GlFunctions& gl, UiTextures& textures)
    : gl_(gl), textures_(textures), program_(gl) {}

WorldTextPass::~WorldTextPass() {
    if (vao_ != 0) {
        gl_.DeleteVertexArrays(1, &vao_);
        gl_.DeleteBuffers(1, &buffer_);
    }
}

bool WorldTextPass::Init(GlslFlavor flavor, std::string* error) {
    if (!program_.Build("world text", flavor, VERTEX, FRAGMENT, error)) {
        return false;
    }
    viewProjection_ = program_.Uniform("uViewProjection");
    atlas_ = program_.Uniform("uAtlas");
    flags_ = program_.Uniform("uFlags");
    cameraPosition_ = program_.Uniform("uCameraPosition");
    fogColor_ = program_.Uniform("uFogColor");
    fogRange_ = program_.Uniform("uFogRange");
    gl_.GenVertexArrays(1, &vao_);
    gl_.GenBuffers(1, &buffer_);
    gl_.BindVertexArray(vao_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, buffer_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    const auto at = [](size_t offset) { return reinterpret_cast<void*>(offset); };
    gl_.EnableVertexAttribArray(0);
    gl_.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, position)));
    gl_.EnableVertexAttribArray(1);
    gl_.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, uv)));
    gl_.EnableVertexAttribArray(2);
    gl_.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, color)));
    gl_.EnableVertexAttribArray(3);
    gl_.VertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, page)));
    gl_.BindVertexArray(0);
    return true;
}

// The queue is emptied before the sweep, so no queued pointer is left to a layout the sweep may
// drop.
void WorldTextPass::BeginFrame() {
    queued_.clear();
    layouts_.Sweep();
}

void WorldTextPass::Add(SceneObject& object, TextLabel& label) {
    // A size of 0 must not get through: LayOut divides by it.
    if (!label.Enabled() || label.text.empty() || label.size <= 0 || label.color.w <= 0) {
        return;
    }
    queued_.push_back({&label, &object.GetTransform().LocalToWorld(), &layouts_.Get(label), 0.0f});
}

const TextLayoutResult& WorldTextPass::LayOut(Layout& layout, const TextLabel& label, UiSystem& ui) {
    FontSet& fonts = ui.Fonts();
    // Colour is not part of the key: AddLabel resolves it at draw time, so recolouring a label
    // costs no new layout. A new atlas generation does, because the stored glyphs hold pixel
    // positions in the atlas.
    if (layout.text != label.text || layout.size != label.size ||
        layout.atlasGeneration != fonts.Atlas().Generation()) {
        // A font size here is a line height in world units (Place shrinks ems to lines), so <size=N>
        // tags mean what the label's own size means.
        TextSettings settings;
        settings.fontSize = label.size;
        settings.horizontal = UiHorizontalAlign::Center;
        settings.vertical = UiVerticalAlign::Middle;
        // The scale takes layout units to font pixels, so text at the label's own size comes out
        // at FONT_PIXELS however large the label is in the world.
        layout.result =
            TextLayout::Build(label.text, settings, UiRect{}, FONT_PIXELS / settings.fontSize, fonts);
        layout.text = label.text;
        layout.size = label.size;
        // Read after the build: rasterising may have emptied a full atlas.
        layout.atlasGeneration = fonts.Atlas().Generation();
    }
    return layout.result;
}

WorldTextPass::Placement WorldTextPass::Place(const Queued& item, const Transform& camera,
                                              float perUnit) const {
    const glm::mat4& m = *item.model;
    Placement place;
    place.origin = glm::vec3(m[3]);
    if (item.label->billboard) {
        // The camera gives the directions and the object's matrix only the lengths, so a billboard
        // keeps its object's scale and drops its rotation.
        place.right = glm::normalize(camera.Right()) * glm::length(glm::vec3(m[0])) * perUnit;
        place.up = glm::normalize(camera.Up()) * glm::length(glm::vec3(m[1])) * perUnit;
    } else {
        place.right = glm::vec3(m[0]) * perUnit;
        place.up = glm::vec3(m[1]) * perUnit;
    }
    return place;
}

void WorldTextPass::AddQuad(const Placement& place, const glm::vec2& min, const glm::vec2& max,
                            const glm::vec2& uvMin, const glm::vec2& uvMax, const glm::vec4& color,
                            float page) {
    // x and y are layout units around the label's origin; right and up turn them into world units.
    const auto at = [&](float x, float y) { return place.origin + place.right * x + place.up * y; };
    const Vertex a{at(min.x, min.y), uvMin, color, page};
    const Vertex b{at(max.x, min.y), {uvMax.x, uvMin.y}, color, page};
    const Vertex c{at(max.x, max.y), uvMax, color, page};
    const Vertex d{at(min.x, max.y), {uvMin.x, uvMax.y}, color, page};
    // Two triangles share the diagonal from a to c; those corners are repeated because there is no
    // index buffer.
    vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
}

void WorldTextPass::AddLabel(const Queued& item, const Placement& place, float alpha, UiSystem& ui) {
    const GlyphAtlas& atlas = ui.Fonts().Atlas();
    const FlagSheet& flags = ui.Sprites().Flags();
    for (const TextGlyph& glyph : item.layout->result.glyphs) {
        glm::vec4 color = glyph.style.Resolve(item.label->color);
        color.w *= alpha;
        const glm::vec2 min = glyph.quad.min;
        const glm::vec2 max = glyph.quad.min + glyph.quad.size;
        switch (glyph.kind) {
            case TextGlyph::Kind::Glyph:
                AddQuad(place, min, max, atlas.Uv(glyph.atlasPixel),
                        atlas.Uv(glyph.atlasPixel + glyph.atlasSize), color, GLYPH_PAGE);
                break;
            case TextGlyph::Kind::Sprite:
                // White keeps the flag's own colours; only the alpha follows the text.
                AddQuad(place, min, max, flags.UvMin(glyph.sprite), flags.UvMax(glyph.sprite),
                        glm::vec4(1, 1, 1, color.w), FLAG_PAGE);
                break;
            case TextGlyph::Kind::Missing: {
                const float t = glyph.style.size * BOX_LINE;
                AddQuad(place, min, {max.x, min.y + t}, {}, {}, color, SOLID_PAGE);
                AddQuad(place, {min.x, max.y - t}, max, {}, {}, color, SOLID_PAGE);
                AddQuad(place, {min.x, min.y + t}, {min.x + t, max.y - t}, {}, {}, color, SOLID_PAGE);
                AddQuad(place, {max.x - t, min.y + t}, {max.x, max.y - t}, {}, {}, color, SOLID_PAGE);
                break;
            }
            case TextGlyph::Kind::Blank:
                break;
        }
    }
}

// Leaves the vertex array bound; DrawVertices relies on that and unbinds it.
void WorldTextPass::Upload() {
    gl_.BindVertexArray(vao_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, buffer_);
    gl_.StreamData(GL_ARRAY_BUFFER, vertices_.data(), vertices_.size() * sizeof(Vertex), capacity_);
}

// Sets uniforms of the program in use, so program_.Use() must come first.
void WorldTextPass::SetFog(Scene& scene, const Camera& camera) {
    // The end stays at least 1 past the start, so the shader never divides by 0 or less: start 50
    // and end 20 give 50 to 51. Without fog the range begins so far out that the factor clamps to
    // 0.
    const RenderSettings& settings = scene.Extension<RenderSettings>();
    // Labels fade into the same fog as the meshes around them.
    const glm::vec2 range =
        settings.fog ? glm::vec2(settings.fogStart, std::max(settings.fogEnd, settings.fogStart + 1))
                     : glm::vec2(1e9f, 2e9f);
    const glm::vec3 eye = camera.GetTransform().Position();
    gl_.Uniform3f(cameraPosition_, eye.x, eye.y, eye.z);
    gl_.Uniform3f(fogColor_, camera.backgroundColor.x, camera.backgroundColor.y, camera.backgroundColor.z);
    gl_.Uniform2f(fogRange_, range.x, range.y);
}

void WorldTextPass::Draw(Scene& scene, const glm::mat4& viewProjection, const Camera& view,
                         FrameStats& stats) {
    const Transform& camera = view.GetTransform();
    if (queued_.empty()) {
        return;
    }
    UiSystem& ui = scene.Extension<UiSystem>();
    const glm::vec3 eye = camera.Position();
    const float perUnit = 1.0f / ui.Fonts().Metrics().lineHeight;
    for (Queued& item : queued_) {
        LayOut(*item.layout, *item.label, ui);
        item.distance = glm::distance(glm::vec3((*item.model)[3]), eye);
    }
    // Far labels first, so nearer ones blend over them.
    std::sort(queued_.begin(), queued_.end(),
              [](const Queued& a, const Queued& b) { return a.distance > b.distance; });
    // Filled from the sorted queue, so one index means the same label in queued_, placing_ and
    // fits_; sorting later would mix them up.
    placing_.clear();
    for (const Queued& item : queued_) {
        const Placement place = Place(item, camera, perUnit);
        // The last value is the line height in layout units, like the layout size before it; right
        // and up carry the step to world units.
        placing_.push_back({item.label, place.origin, place.right, place.up, item.layout->result.size,
                            item.label->size * ui.Fonts().Metrics().lineHeight});
    }
    const LabelPlacer::View seen{viewProjection, eye, glm::normalize(camera.Forward()), view.nearClip,
                                 view.fieldOfView};
    placer_.Place(seen, placing_, fits_);
    vertices_.clear();
    for (size_t i = 0; i < queued_.size(); ++i) {
        const LabelPlacer::Fit& fit = fits_[i];
        // Labels faded to nothing add no vertices. The scale goes on the axes, so a label grows or
        // shrinks around its origin.
        if (fit.alpha > 0) {
            const LabelPlacer::Label& label = placing_[i];
            AddLabel(queued_[i], {label.origin, label.right * fit.scale, label.up * fit.scale}, fit.alpha,
                     ui);
        }
    }
    // Fetched after all layouts, so glyphs rasterised for this frame are in the upload. Fetching
    // before DrawVertices also keeps an upload from disturbing its bindings.
    const GLuint atlas = textures_.Get(ui, UiSpriteLibrary::GLYPH_ATLAS_TEXTURE);
    const GLuint flags = textures_.Get(ui, UiSpriteLibrary::FLAG_TEXTURE);
    if (vertices_.empty() || atlas == 0 || flags == 0) {
        return;
    }
    Upload();
    program_.Use();
    gl_.UniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    SetFog(scene, view);
    DrawVertices(atlas, flags, stats);
}

void WorldTextPass::WarmUp(const UiSystem& ui, FrameStats& stats) {
    const GLuint atlas = textures_.Get(ui, UiSpriteLibrary::GLYPH_ATLAS_TEXTURE);
    const GLuint flags = textures_.Get(ui, UiSpriteLibrary::FLAG_TEXTURE);
    if (atlas == 0 || flags == 0) {
        return;
    }
    // A triangle over the whole viewport in clip space: the view-projection is the identity.
    vertices_.assign({{{-1, -1, 0}, {}, glm::vec4(1.0f), GLYPH_PAGE},
                      {{-1, 3, 0}, {}, glm::vec4(1.0f), FLAG_PAGE},
                      {{3, -1, 0}, {}, glm::vec4(1.0f), SOLID_PAGE}});
    Upload();
    program_.Use();
    gl_.UniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(glm::mat4(1.0f)));
    // Fog starts so far out that it has no effect, so the camera position and fog colour are not
    // set here.
    gl_.Uniform2f(fogRange_, 1e9f, 2e9f);
    DrawVertices(atlas, flags, stats);
}

void WorldTextPass::DrawVertices(GLuint atlas, GLuint flags, FrameStats& stats) {
    gl_.Uniform1i(atlas_, 0);
    gl_.Uniform1i(flags_, 1);
    gl_.ActiveTexture(GL_TEXTURE1);
    gl_.BindTexture(GL_TEXTURE_2D, flags);
    gl_.ActiveTexture(GL_TEXTURE0);
    gl_.BindTexture(GL_TEXTURE_2D, atlas);
    // A label that is not a billboard can be seen from behind, so its quads must show from both
    // sides. Culling goes back on for what is drawn next.
    gl_.Disable(GL_CULL_FACE);
    gl_.DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    gl_.Enable(GL_CULL_FACE);
    gl_.BindVertexArray(0);
    stats.drawCalls++;
    stats.triangles += vertices_.size() / 3;
}

}  // namespace Engine
