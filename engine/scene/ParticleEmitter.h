#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace Engine {

/// A particle effect at its object: what the game drives (play, stop, emission rate, lifetime and size
/// multipliers, start colour, emitter position, bursts). The renderer simulates and draws the particles.
class ParticleEmitter : public Component {
public:
    /// Particles per second while playing.
    float emissionRate = 10;
    /// Seconds a particle lives, before the multiplier.
    float lifetime = 1;
    float lifetimeMultiplier = 1;
    /// World units across, before the multiplier.
    float size = 1;
    float sizeMultiplier = 1;
    /// A particle's size at the end of its life, as a multiple of its start size: smoke swells, sparks
    /// shrink.
    float endSizeScale = 1.6f;
    /// Seconds of travel the streak of a shrinking particle (a spark) trails behind it.
    float trailSeconds = 0.05f;
    glm::vec4 startColor{1, 1, 1, 1};
    /// With an alpha above 0, each particle takes a random mix of `startColor` and this (fireworks).
    glm::vec4 startColorAlt{0, 0, 0, 0};
    /// Units per second, away from the emitter along its up axis with some spread.
    float startSpeed = 1;
    /// How far particles fan out from the up axis: 0 a thin jet, 1 about 45 degrees, larger a wide burst.
    float spread = 0.35f;
    /// Sends particles out evenly in every direction (a firework's shell) instead of along the up axis;
    /// `spread` is then unused.
    bool allDirections = false;
    /// Local offset of the emitter shape.
    glm::vec3 shapePosition{0};
    /// Sphere radius particles are born in.
    float shapeRadius = 0.2f;
    /// Particles rise (negative) or fall with this much of gravity.
    float gravityModifier = 0;
    /// A non-looping emitter stops by itself `duration` seconds of game time after Play.
    bool loop = true;
    float duration = 1;
    /// Its particles thin out where they stand between the camera and the scene's sight target, so a
    /// cloud of them never hides what the camera follows (drift smoke over the car, or over one behind).
    bool keepsSightClear = false;

    void Play() {
        playing_ = true;
        ++plays_;
    }
    /// Times Play was called: the simulation restarts a non-looping emitter's clock when it changes.
    uint64_t PlayCount() const { return plays_; }
    void Stop() { playing_ = false; }
    bool IsPlaying() const { return playing_; }
    /// Emits `count` particles at once, whether playing or not.
    void Emit(int count) { pendingBurst_ += count; }
    /// Bursts asked for since the last call (the renderer takes them).
    int TakeBurst() {
        const int n = pendingBurst_;
        pendingBurst_ = 0;
        return n;
    }

private:
    bool playing_ = false;
    uint64_t plays_ = 0;
    int pendingBurst_ = 0;
};

}  // namespace Engine
