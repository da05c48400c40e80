#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/render/ParticleSimulation.h"
#include "engine/render/TrailSimulation.h"

namespace Engine {

class TrailRenderer;

/// One vertex of a particle sprite or a trail ribbon, in world space. `uv` runs -1..1 across a sprite
/// (the shader rounds it off) and is 0 on ribbons.
struct SpriteVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
};

/// Turns particles and trails into triangles (six vertices a quad), fading each out over its life.
class SpriteBuilder {
public:
    /// Share of its alpha a puff keeps right on the sight line: the target shows through, the cloud stays.
    static constexpr float SIGHT_KEEP = 0.2f;

    /// Camera-facing squares of each particle's size seen from `eye`, `right` and `up` being the camera's
    /// unit axes: puffs stand on their position (rather than cutting into the ground below it), a
    /// shrinking particle moving fast is a streak back along its motion (sparks), and each thins out with
    /// age and fades before it reaches the camera. With a `sightTarget` puffs also thin out (to
    /// SIGHT_KEEP of their alpha) where they stand between the eye and it.
    static void AddParticles(const std::vector<Particle>& particles, const glm::vec3& eye,
                             const glm::vec3& right, const glm::vec3& up, const glm::vec3* sightTarget,
                             std::vector<SpriteVertex>& out);
    /// A flat ribbon of the trail's width between each joined pair of points, at time `now`.
    static void AddTrail(const std::vector<TrailPoint>& points, const TrailRenderer& trail, float now,
                         std::vector<SpriteVertex>& out);
};

}  // namespace Engine
