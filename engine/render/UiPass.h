#pragma once

// Internal to the renderer.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/render/GlFunctions.h"
#include "engine/render/GlProgram.h"
#include "engine/render/UiAtlas.h"
#include "engine/render/UiTextures.h"
#include "engine/ui/UiDrawList.h"

namespace Engine {

class Scene;
class UiSystem;
struct FrameStats;

/// Draws a scene's screen UI (its UiSystem's draw list) over whatever the frame holds: pixel
/// orthographic projection, straight alpha blending, no depth, scissor for clipped runs. Pictures come
/// from one atlas and text from the glyph atlas, both bound at once, so a UI draws in one call per clip
/// rectangle. Buffers and the draw list are kept between frames, so a steady UI allocates nothing.
class UiPass {
public:
    explicit UiPass(const GlFunctions& gl);
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    /// Compiles the program and sets up the buffers; false with the reason in `error`.
    bool Init(GlslFlavor flavor, std::string* error);
    /// Sets the UI's screen size to `width` × `height` pixels and draws it; nothing without a UiSystem.
    /// Leaves blending, scissor and depth as the renderer expects at the start of a frame.
    void Draw(Scene& scene, int width, int height, FrameStats& stats);
    /// Draws one pixel with each of `ui`'s textures, clipped and not, into a 1 × 1 viewport, uploading
    /// the textures on the way, counting the draws in `stats`; state is left as Draw leaves it.
    void WarmUp(const UiSystem& ui, FrameStats& stats);
    /// The UI's textures on the GPU, shared with the world text.
    UiTextures& Textures() { return textures_; }

private:
    struct Vertex {
        glm::vec2 position{0.0f};
        glm::vec2 uv{0.0f};
        glm::vec4 color{1.0f};
        /// 0 the picture texture bound (the atlas), 1 the glyph atlas.
        float page = 0;
    };
    /// Neighbouring commands that draw in one call.
    struct Run {
        GLuint texture = 0;
        UiClip clip;
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
    };

    /// Moves the list's uv into the atlas and gathers the runs.
    void Map(const UiSystem& ui);
    GLuint GlyphTexture(const UiSystem& ui);
    void Upload();
    void SetClip(const UiClip& clip);
    void DrawList(const UiSystem& ui, int width, int height, FrameStats& stats);

    const GlFunctions& gl_;
    GlProgram program_;
    UiTextures textures_;
    UiAtlas atlas_;
    UiDrawList list_;
    std::vector<Vertex> vertices_;
    std::vector<Run> runs_;
    GLint transform_ = -1;
    GLint pictures_ = -1;
    GLint glyphs_ = -1;
    GLuint vao_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    size_t vertexCapacity_ = 0;
    size_t indexCapacity_ = 0;
};

}  // namespace Engine
