#include "engine/render/SpriteBuilder.h"

#include "engine/scene/TrailRenderer.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace Engine {
namespace {

/// With a particle's own size, the world units over which it fades in from the camera: big puffs
/// right in front of it would hide the car they come from.
constexpr float NEAR_FADE = 4.0f;
/// With a puff's own size, how far off the sight line (world units) it is back to its full alpha:
/// about a car's half width and height, so the car and one right behind it both show through.
constexpr float SIGHT_CLEARANCE = 1.5f;

void AddQuad(std::vector<SpriteVertex>& out, const SpriteVertex& a, const SpriteVertex& b,
             const SpriteVertex& c, const SpriteVertex& d) {
    out.insert(out.end(), {a, b, c, a, c, d});
}

/// Share of its alpha a puff of half size `half` at `centre` keeps, seen from `eye` with `target` to keep
/// in sight: less the nearer it stands to the line between them; untouched beyond the target.
float SightFade(const glm::vec3& centre, float half, const glm::vec3& eye, const glm::vec3& target) {
    const glm::vec3 line = target - eye;
    const float lengthSquared = glm::dot(line, line);
    const float along = lengthSquared > 0 ? glm::dot(centre - eye, line) / lengthSquared : 1.0f;
    if (along <= 0 || along >= 1) {
        return 1.0f;
    }
    const float off = glm::distance(centre, eye + line * along);
    const float clear = std::clamp((off - 0.5f * half) / (half + SIGHT_CLEARANCE), 0.0f, 1.0f);
    return SpriteBuilder::SIGHT_KEEP + (1.0f - SpriteBuilder::SIGHT_KEEP) * clear;
}

}  // namespace

void SpriteBuilder::AddParticles(const std::vector<Particle>& particles, const glm::vec3& eye,
                                 const glm::vec3& right, const glm::vec3& up, const glm::vec3* sightTarget,
                                 std::vector<SpriteVertex>& out) {
    const glm::vec3 forward = glm::cross(right, up);
    for (const Particle& p : particles) {
        const float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        const float half = 0.5f * p.size * (1.0f + (p.endSizeScale - 1.0f) * life);
        const float depth = glm::dot(p.position - eye, forward);
        // Thins out with age, and is gone before it reaches the camera (or would fill the screen).
        const float nearFade = std::clamp((depth - half) / (2.0f * half + NEAR_FADE), 0.0f, 1.0f);
        glm::vec4 color{glm::vec3(p.color), p.color.w * (1.0f - life) * (1.0f - life) * nearFade};
        if (color.w <= 0) {
            continue;
        }
        const glm::vec3 onScreen = p.velocity - forward * glm::dot(p.velocity, forward);
        const float speed = glm::length(onScreen);
        glm::vec3 centre = p.position;
        glm::vec3 r = right * half;
        glm::vec3 u = up * half;
        if (p.endSizeScale < 1 && speed * p.trailSeconds > half) {
            // A shrinking particle is a spark: drawn as a streak back along its path.
            const glm::vec3 along = onScreen / speed;
            const float length = 0.5f * (half + speed * p.trailSeconds);
            centre -= along * (length - half);
            r = along * length;
            u = glm::cross(forward, along) * half;
        } else {
            // Swelling puffs stand on where they were born instead of cutting into the road below it
            // along a hard line.
            centre += up * half;
        }
        if (sightTarget) {
            color.w *= SightFade(centre, half, eye, *sightTarget);
        }
        AddQuad(out, {centre - r - u, {-1, -1}, color}, {centre + r - u, {1, -1}, color},
                {centre + r + u, {1, 1}, color}, {centre - r + u, {-1, 1}, color});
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
