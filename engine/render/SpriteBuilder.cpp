#include "engine/render/SpriteBuilder.h"

#include <algorithm>

#include "engine/scene/TrailRenderer.h"

namespace Engine {
namespace {

void AddQuad(std::vector<SpriteVertex>& out, const SpriteVertex& a, const SpriteVertex& b,
             const SpriteVertex& c, const SpriteVertex& d) {
    out.insert(out.end(), {a, b, c, a, c, d});
}

}  // namespace

void SpriteBuilder::AddParticles(const std::vector<Particle>& particles, const glm::vec3& right,
                                 const glm::vec3& up, std::vector<SpriteVertex>& out) {
    for (const Particle& p : particles) {
        const float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        const float half = 0.5f * p.size * (1.0f + (p.endSizeScale - 1.0f) * life);
        const glm::vec4 color{glm::vec3(p.color), p.color.w * (1.0f - life) * (1.0f - life)};
        const glm::vec3 r = right * half;
        const glm::vec3 u = up * half;
        AddQuad(out, {p.position - r - u, {-1, -1}, color}, {p.position + r - u, {1, -1}, color},
                {p.position + r + u, {1, 1}, color}, {p.position - r + u, {-1, 1}, color});
    }
}

void SpriteBuilder::AddTrail(const std::vector<TrailPoint>& points, const TrailRenderer& trail, float now,
                             std::vector<SpriteVertex>& out) {
    const float span = std::max(trail.time, 1e-3f);
    auto colorAt = [&](const TrailPoint& p) {
        // Squared, so a mark is strongest right behind the wheel and its tail thins out early.
        const float fade = std::clamp(1.0f - (now - p.time) / span, 0.0f, 1.0f);
        return glm::vec4(glm::vec3(trail.color), trail.color.w * fade * fade);
    };
    const float half = 0.5f * trail.width;
    for (size_t i = 1; i < points.size(); ++i) {
        const TrailPoint& a = points[i - 1];
        const TrailPoint& b = points[i];
        if (!b.joined) {
            continue;
        }
        const glm::vec4 ca = colorAt(a);
        const glm::vec4 cb = colorAt(b);
        AddQuad(out, {a.position - a.side * half, {0, 0}, ca}, {a.position + a.side * half, {0, 0}, ca},
                {b.position + b.side * half, {0, 0}, cb}, {b.position - b.side * half, {0, 0}, cb});
    }
}

}  // namespace Engine
