/*
 * Advances one emitter's particles by a time step, then adds new ones in the room that is left.
 * Existing particles age, move and retire first, so new ones start at age zero and can take the
 * freed places. Whole particles come from the emission rate plus any burst, while the fraction
 * left over waits in `owed_` for the next step. The random draws all advance one shared state, so
 * changing their number or order changes every later particle.
 */
#include "engine/render/ParticleSimulation.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/ParticleEmitter.h"

namespace Engine {

ParticleSimulation::ParticleSimulation() {
    particles_.reserve(MAX_PARTICLES);
}

void ParticleSimulation::Clear() {
    particles_.clear();
    owed_ = 0.0f;
}

float ParticleSimulation::NextSigned() {
    // xorshift32: cheap, and private to this emitter.
    random_ ^= random_ << 13;
    // The state must not be zero: these shifts would keep it there for good.
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    // The top 24 bits give a value from -1 up to, but not including, 1: 0x800000 becomes 0.
    return static_cast<float>(random_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

glm::vec3 ParticleSimulation::NextDirection() {
    // Points drawn in the cube and kept inside the ball: every direction equally likely.
    for (;;) {
        const glm::vec3 p{NextSigned(), NextSigned(), NextSigned()};
        const float lengthSquared = glm::dot(p, p);
        // The lower bound keeps the division away from a length near zero.
        if (lengthSquared > 1e-4f && lengthSquared <= 1.0f) {
            return p / std::sqrt(lengthSquared);
        }
    }
}

glm::vec3 ParticleSimulation::AlongUp(const glm::vec3& up, float spread) {
    return glm::normalize(up + glm::vec3(NextSigned(), 0.0f, NextSigned()) * spread);
}

void ParticleSimulation::Step(ParticleEmitter& emitter, const glm::mat4& emitterToWorld, float seconds) {
    const float dt = std::max(seconds, 0.0f);
    keepsSightClear_ = emitter.keepsSightClear;
    const float fall = GRAVITY * emitter.gravityModifier * dt;
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so this step's fall already counts in the move.
        p.velocity.y -= fall;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    // A fresh play restarts the duration clock, even if the emitter never appeared stopped in
    // between.
    if (emitter.PlayCount() != plays_) {
        plays_ = emitter.PlayCount();
        playedFor_ = 0.0f;
    }
    if (emitter.IsPlaying() && !emitter.loop) {
        playedFor_ += dt;
        if (playedFor_ > emitter.duration) {
            emitter.Stop();
        }
    }
    // Bursts are taken whether or not the emitter is playing.
    int count = emitter.TakeBurst();
    if (emitter.IsPlaying() && emitter.IsActiveAndEnabled() && emitter.emissionRate > 0.0f) {
        // At 50 per second and 0.016 s a step, 0.8 is owed after the first step and nothing comes
        // out; the second reaches 1.6, emits one and carries 0.6.
        owed_ += emitter.emissionRate * dt;
        const float whole = std::floor(owed_);
        owed_ -= whole;
        count += static_cast<int>(whole);
    } else {
        owed_ = 0.0f;
    }
    Emit(emitter, emitterToWorld, count);
}

void ParticleSimulation::Emit(const ParticleEmitter& emitter, const glm::mat4& emitterToWorld, int count) {
    const float lifetime = emitter.lifetime * emitter.lifetimeMultiplier;
    if (lifetime <= 0.0f) {
        return;
    }
    const int room = static_cast<int>(MAX_PARTICLES - particles_.size());
    // The tiny lift avoids normalising a zero vector when the matrix has flattened the y axis.
    const glm::vec3 up = glm::normalize(glm::vec3(emitterToWorld[1]) + glm::vec3(0, 1e-6f, 0));
    for (int i = 0; i < std::min(count, room); ++i) {
        glm::vec3 offset{NextSigned(), NextSigned(), NextSigned()};
        // Points outside the unit ball are pulled onto its surface, so no particle starts beyond
        // the shape's radius.
        if (glm::dot(offset, offset) > 1.0f) {
            offset = glm::normalize(offset);
        }
        const glm::vec3 local = emitter.shapePosition + offset * emitter.shapeRadius;
        Particle p;
        p.position = glm::vec3(emitterToWorld * glm::vec4(local, 1.0f));
        p.velocity =
            (emitter.allDirections ? NextDirection() : AlongUp(up, emitter.spread)) * emitter.startSpeed;
        p.lifetime = lifetime;
        p.size = emitter.size * emitter.sizeMultiplier;
        p.endSizeScale = emitter.endSizeScale;
        p.trailSeconds = emitter.trailSeconds;
        // An alternate colour with zero alpha means none; otherwise the draw from -1 to 1 is
        // mapped to a blend of 0 to 1.
        p.color = emitter.startColorAlt.w > 0.0f
                      ? glm::mix(emitter.startColor, emitter.startColorAlt, NextSigned() * 0.5f + 0.5f)
                      : emitter.startColor;
        particles_.push_back(p);
    }
}

}  // namespace Engine
