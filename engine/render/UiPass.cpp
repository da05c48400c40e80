/*
 * Turns the UI's draw list into indexed draw calls, merging neighbouring commands where it can.
 * Draw has the UiSystem fill the list, WarmUp fills it with one-pixel quads, and both hand it to
 * DrawList. There the atlas is brought up to date, Map moves uv into it and gathers runs, and the
 * result is uploaded and drawn run by run. Glyphs stay on texture unit 1 while unit 0 changes with
 * the run. Init must succeed before anything is drawn.
 */
#include "engine/render/UiPass.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Scene.h"
#include "engine/render/FrameStats.h"
#include "engine/ui/UiSpriteLibrary.h"
#include "engine/ui/UiSystem.h"

namespace Engine {
namespace {

constexpr std::string_view VERTEX = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aPage;
uniform mat4 uTransform;
out vec2 vUv;
out vec4 vColor;
out float vPage;
void main() {
    vUv = aUv;
    vColor = aColor;
    vPage = aPage;
    gl_Position = uTransform * vec4(aPosition, 0.0, 1.0);
}
)";

constexpr std::string_view FRAGMENT = R"(
in vec2 vUv;
in vec4 vColor;
in float vPage;
uniform sampler2D uPictures;
uniform sampler2D uGlyphs;
out vec4 fragColor;
void main() {
    // Both are sampled and one is picked, so sampling stays out of non-uniform control flow.
    vec4 picture = texture(uPictures, vUv);
    vec4 glyph = texture(uGlyphs, vUv);
    fragColor = vColor * mix(picture, glyph, vPage);
}
)";

// The page is the weight of mix() in the fragment shader. Map writes one page to all vertices of a
// command, so interpolation yields no value in between.
constexpr float PICTURE_PAGE = 0.0f;
constexpr float GLYPH_PAGE = 1.0f;

}  // namespace

UiPass::UiPass(const GlFunctions& gl) : gl_(gl), program_(gl), textures_(gl), atlas_(gl) {}

// The names stay 0 until Init has built the program, so a pass whose Init failed frees nothing.
// The GL context must still be current here.
UiPass::~UiPass() {
    if (vao_ != 0) {
        gl_.DeleteVertexArrays(1, &vao_);
        gl_.DeleteBuffers(1, &vertexBuffer_);
        gl_.DeleteBuffers(1, &indexBuffer_);
    }
}

bool UiPass::Init(GlslFlavor flavor, std::string* error) {
    if (!program_.Build("ui", flavor, VERTEX, FRAGMENT, error)) {
        return false;
    }
    transform_ = program_.Uniform("uTransform");
    pictures_ = program_.Uniform("uPictures");
    glyphs_ = program_.Uniform("uGlyphs");
    gl_.GenVertexArrays(1, &vao_);
    gl_.GenBuffers(1, &vertexBuffer_);
    gl_.GenBuffers(1, &indexBuffer_);
    // The vertex array records the attribute layout, the buffer behind each attribute and the
    // index buffer, so it must be bound before these are set.
    gl_.BindVertexArray(vao_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    gl_.EnableVertexAttribArray(0);
    gl_.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(offsetof(Vertex, position)));
    gl_.EnableVertexAttribArray(1);
    gl_.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    gl_.EnableVertexAttribArray(2);
    gl_.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(offsetof(Vertex, color)));
    gl_.EnableVertexAttribArray(3);
    gl_.VertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(offsetof(Vertex, page)));
    gl_.BindVertexArray(0);
    return true;
}

void UiPass::Upload() {
    gl_.BindVertexArray(vao_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    gl_.StreamData(GL_ARRAY_BUFFER, vertices_.data(), vertices_.size() * sizeof(Vertex), vertexCapacity_);
    // The index buffer needs no bind of its own, as it comes with the vertex array;
    // GL_ARRAY_BUFFER is not part of that state. The vertex array stays bound for DrawList's
    // draws.
    gl_.StreamData(GL_ELEMENT_ARRAY_BUFFER, list_.indices.data(), list_.indices.size() * sizeof(uint32_t),
                   indexCapacity_);
}

void UiPass::SetClip(const UiClip& clip) {
    if (!clip.enabled) {
        gl_.Disable(GL_SCISSOR_TEST);
        return;
    }
    // Whole pixels that the rectangle touches, so a clip never cuts a pixel the content covers.
    const glm::vec2 min = glm::floor(clip.rect.min);
    // Example: min 10.4 and size 5.2 end at 15.6, so the box runs from 10 to 16 and is 6 pixels
    // wide.
    const glm::vec2 max = glm::ceil(clip.rect.min + clip.rect.size);
    gl_.Enable(GL_SCISSOR_TEST);
    // The projection in DrawList has y run up from the bottom edge, as glScissor counts it, so no
    // flip is needed. A negative size would be a GL error, hence the clamp to 0.
    gl_.Scissor(static_cast<GLint>(min.x), static_cast<GLint>(min.y),
                static_cast<GLsizei>(std::max(0.0f, max.x - min.x)),
                static_cast<GLsizei>(std::max(0.0f, max.y - min.y)));
}

void UiPass::Draw(Scene& scene, int width, int height, FrameStats& stats) {
    UiSystem* ui = scene.FindExtension<UiSystem>();
    if (!ui || width <= 0 || height <= 0) {
        return;
    }
    ui->SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
    ui->BuildDrawList(list_);
    DrawList(*ui, width, height, stats);
}

void UiPass::WarmUp(const UiSystem& ui, FrameStats& stats) {
    // One pixel with every texture, clipped and not: each texture's format and size can be a shader
    // variant of its own.
    list_.Clear();
    const UiRect pixel{{0.0f, 0.0f}, {1.0f, 1.0f}};
    for (uint32_t texture = 0; texture < ui.Sprites().TextureCount(); ++texture) {
        for (const bool clipped : {false, true}) {
            list_.AddQuad(glm::mat3(1.0f), pixel, {0.0f, 0.0f}, {1.0f, 1.0f}, glm::vec4(1.0f), texture,
                          UiClip{clipped, pixel});
        }
    }
    DrawList(ui, 1, 1, stats);
}

void UiPass::Map(const UiSystem& ui) {
    // Same count and order as the list's vertices, so the list's indices are uploaded unchanged.
    vertices_.resize(list_.vertices.size());
    runs_.clear();
    for (const UiDrawCommand& command : list_.commands) {
        const bool glyphs = command.texture == UiSpriteLibrary::GLYPH_ATLAS_TEXTURE;
        const UiAtlas::Region& region = atlas_.Find(command.texture);
        // Glyph commands take the atlas as their picture texture although the shader ignores its
        // texel: sharing a texture with the pictures around them lets them join the same run.
        const GLuint texture =
            glyphs || region.packed ? atlas_.Texture() : textures_.Get(ui, command.texture);
        if (texture == 0 || command.indexCount == 0) {
            continue;
        }
        // A command's vertices are the ones its quads appended: one contiguous range.
        const auto first = list_.indices.begin() + command.firstIndex;
        const auto [low, high] = std::minmax_element(first, first + command.indexCount);
        for (uint32_t i = *low; i <= *high; ++i) {
            const UiVertex& v = list_.vertices[i];
            // The clamp keeps uv outside 0..1 from reaching a neighbouring picture. With uvMin
            // 0.25 and uvSize 0.5, a uv of 0.5 becomes 0.5, and one of 1.2 is clamped to 1 and
            // becomes 0.75.
            const glm::vec2 uv =
                region.packed ? region.uvMin + glm::clamp(v.uv, 0.0f, 1.0f) * region.uvSize : v.uv;
            vertices_[i] = {v.position, uv, v.color, glyphs ? GLYPH_PAGE : PICTURE_PAGE};
        }
        // Only the newest run can grow, which keeps the painting order. The indices must also be
        // adjacent: a run of 6 from index 0 takes in a command of 12 from index 6 and becomes 18
        // from 0.
        Run* last = runs_.empty() ? nullptr : &runs_.back();
        if (last && last->texture == texture && last->clip == command.clip &&
            last->firstIndex + last->indexCount == command.firstIndex) {
            last->indexCount += command.indexCount;
        } else {
            runs_.push_back({texture, command.clip, command.firstIndex, command.indexCount});
        }
    }
}

void UiPass::DrawList(const UiSystem& ui, int width, int height, FrameStats& stats) {
    if (list_.commands.empty()) {
        return;
    }
    // Order matters: Map needs the regions the atlas update settles, and Upload needs the vertices
    // Map writes.
    atlas_.Update(ui);
    Map(ui);
    Upload();
    program_.Use();
    const glm::mat4 transform =
        glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1.0f, 1.0f);
    gl_.UniformMatrix4fv(transform_, 1, GL_FALSE, glm::value_ptr(transform));
    gl_.Uniform1i(pictures_, 0);
    gl_.Uniform1i(glyphs_, 1);
    // Unit 1 is made active before GlyphTexture runs, because an upload in there binds on the
    // active unit. The loop below then binds on unit 0.
    gl_.ActiveTexture(GL_TEXTURE1);
    gl_.BindTexture(GL_TEXTURE_2D, GlyphTexture(ui));
    gl_.ActiveTexture(GL_TEXTURE0);
    gl_.Disable(GL_DEPTH_TEST);
    gl_.Disable(GL_CULL_FACE);
    gl_.DepthMask(GL_FALSE);
    gl_.Enable(GL_BLEND);
    // The frame's alpha stays opaque, so screenshots do not turn see-through under the UI.
    gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const Run& run : runs_) {
        gl_.BindTexture(GL_TEXTURE_2D, run.texture);
        SetClip(run.clip);
        gl_.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.indexCount), GL_UNSIGNED_INT,
                         reinterpret_cast<void*>(static_cast<uintptr_t>(run.firstIndex) * sizeof(uint32_t)));
        stats.drawCalls++;
        stats.triangles += run.indexCount / 3;
    }
    gl_.BindVertexArray(0);
    gl_.Disable(GL_SCISSOR_TEST);
    gl_.Disable(GL_BLEND);
    gl_.DepthMask(GL_TRUE);
    gl_.Enable(GL_DEPTH_TEST);
}

GLuint UiPass::GlyphTexture(const UiSystem& ui) {
    // Fonts that drew nothing yet have an empty atlas; a white pixel stands in so the sampler is complete.
    const GLuint glyphs = textures_.Get(ui, UiSpriteLibrary::GLYPH_ATLAS_TEXTURE);
    return glyphs != 0 ? glyphs : textures_.Get(ui, UiSpriteLibrary::WHITE_TEXTURE);
}

}  // namespace Engine
