/*
 * Collects a frame's UI triangles into shared vertex and index arrays, split into commands where
 * the texture or clip changes. A quad becomes a four-point fan, and a fan opens or extends the
 * last command before it appends, so the order of calls is the drawing order.
 */
#include "engine/ui/UiDrawList.h"

#include <glm/vec3.hpp>

namespace Engine {

namespace {

glm::vec2 Apply(const glm::mat3& m, const glm::vec2& p) {
    return glm::vec2(m * glm::vec3(p, 1.0f));
}

}  // namespace

void UiDrawList::Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
}

void UiDrawList::Batch(uint32_t texture, const UiClip& clip) {
    if (!commands.empty() && commands.back().texture == texture && commands.back().clip == clip) {
        return;
    }
    // Starts at the current end of the indices, so it has to be opened before the fan's own
    // indices are appended.
    commands.push_back({texture, clip, static_cast<uint32_t>(indices.size()), 0});
}

void UiDrawList::AddQuad(const glm::mat3& toScreen, const UiRect& rect, const glm::vec2& uvMin,
                         const glm::vec2& uvMax, const glm::vec4& color, uint32_t texture,
                         const UiClip& clip) {
    const glm::vec2 max = rect.Max();
    const glm::vec2 points[4] = {rect.min, {max.x, rect.min.y}, max, {rect.min.x, max.y}};
    const glm::vec2 uvs[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
    AddFan(toScreen, points, uvs, color, texture, clip);
}

void UiDrawList::AddFan(const glm::mat3& toScreen, std::span<const glm::vec2> points,
                        std::span<const glm::vec2> uvs, const glm::vec4& color, uint32_t texture,
                        const UiClip& clip) {
    // Rejected before Batch, so a degenerate fan leaves no empty command behind.
    if (points.size() < 3 || uvs.size() != points.size()) {
        return;
    }
    Batch(texture, clip);
    const auto base = static_cast<uint32_t>(vertices.size());
    for (size_t i = 0; i < points.size(); ++i) {
        vertices.push_back({Apply(toScreen, points[i]), uvs[i], color});
    }
    // n points give n - 2 triangles: with base 8 and four points the indices are 8, 9, 10 and 8,
    // 10, 11.
    for (uint32_t i = 1; i + 1 < points.size(); ++i) {
        indices.insert(indices.end(), {base, base + i, base + i + 1});
    }
    // Counted from the start of the run, so it also covers fans that joined this command earlier.
    commands.back().indexCount = static_cast<uint32_t>(indices.size()) - commands.back().firstIndex;
}

}  // namespace Engine
