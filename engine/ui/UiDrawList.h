#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/UiRect.h"

namespace Engine {

/// Position in screen pixels with the origin at the bottom-left corner (y up), so an orthographic
/// projection of (0, width, 0, height) draws it and GL's scissor box takes clip rectangles as they are.
struct UiVertex {
    glm::vec2 position{0.0f};
    glm::vec2 uv{0.0f};
    /// Straight-alpha RGBA, 0..1.
    glm::vec4 color{1.0f};
};

/// Scissor rectangle in screen pixels (bottom-left origin); disabled means the whole screen.
struct UiClip {
    bool enabled = false;
    UiRect rect;

    bool operator==(const UiClip& other) const {
        return enabled == other.enabled &&
               (!enabled || (rect.min == other.rect.min && rect.size == other.rect.size));
    }
};

/// A run of triangles that share one texture and one clip rectangle; draw commands in order.
struct UiDrawCommand {
    /// A texture id of UiSystem::Texture (white, glyph atlas, flag sheet or a registered sprite sheet).
    uint32_t texture = 0;
    UiClip clip;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

/// Everything the screen UI draws in one frame, back to front: triangles, three indices each, drawn
/// with alpha blending (src alpha, one minus src alpha), no depth test, no culling.
struct UiDrawList {
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UiDrawCommand> commands;

    void Clear();
    /// A rectangle given in local space, mapped by `toScreen`; uv runs from uvMin at rect.min to uvMax.
    void AddQuad(const glm::mat3& toScreen, const UiRect& rect, const glm::vec2& uvMin,
                 const glm::vec2& uvMax, const glm::vec4& color, uint32_t texture, const UiClip& clip);
    /// A polygon that is a fan around its first point, local space, one uv per point.
    void AddFan(const glm::mat3& toScreen, std::span<const glm::vec2> points, std::span<const glm::vec2> uvs,
                const glm::vec4& color, uint32_t texture, const UiClip& clip);
    size_t TriangleCount() const { return indices.size() / 3; }

private:
    /// Starts a new command unless the last one has the same texture and clip.
    void Batch(uint32_t texture, const UiClip& clip);
};

}  // namespace Engine
