#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace Engine {

class ParticleEmitter;

/// One live particle, in world space.
struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    /// Seconds lived and seconds to live.
    float age = 0.0f;
    float lifetime = 1.0f;
    /// World units across.
    float size = 1.0f;
    /// Size at the end of its life, as a multiple of `size`.
    float endSizeScale = 1.6f;
    /// Seconds of its path a spark's streak shows.
    float trailSeconds = 0.05f;
    glm::vec4 color{1.0f};
};

/// The particles of one emitter, simulated on the CPU in world space: a moving emitter leaves its
/// particles behind. Uses its own random sequence, so drawing never changes the game's random draws.
class ParticleSimulation {
public:
    /// Live particles never exceed this; emission beyond it is dropped.
    static constexpr size_t MAX_PARTICLES = 1024;
    /// Gravity in units per second squared, scaled by the emitter's gravity modifier.
    static constexpr float GRAVITY = 9.81f;

    ParticleSimulation();

    /// Advances `seconds` of game time: ages, moves and retires live particles, then emits what the
    /// emitter asks for (its rate while playing, plus pending bursts, which it takes) from its shape
    /// placed by `emitterToWorld`. A non-looping emitter is stopped once it has played its duration.
    void Step(ParticleEmitter& emitter, const glm::mat4& emitterToWorld, float seconds);
    void Clear();
    const std::vector<Particle>& Particles() const { return particles_; }
    /// The emitter's `keepsSightClear` as of the last step.
    bool KeepsSightClear() const { return keepsSightClear_; }

private:
    void Emit(const ParticleEmitter& emitter, const glm::mat4& emitterToWorld, int count);
    float NextSigned();
    /// A random unit vector, any direction alike.
    glm::vec3 NextDirection();
    /// `up` fanned out by a random sideways share of `spread`, normalised.
    glm::vec3 AlongUp(const glm::vec3& up, float spread);

    std::vector<Particle> particles_;
    /// Fraction of a particle owed by the emission rate from earlier steps.
    float owed_ = 0.0f;
    /// The emitter's play count last seen, and game seconds played since.
    uint64_t plays_ = 0;
    float playedFor_ = 0.0f;
    uint32_t random_ = 0x9e3779b9u;
    bool keepsSightClear_ = false;
};

}  // namespace Engine
