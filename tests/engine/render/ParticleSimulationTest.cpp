/*
 * Drives a particle simulation step by step and checks the particles it then holds: their number,
 * place, velocity, colour and age. An emitter feeds it in two ways, by a rate that counts while it
 * plays and by bursts queued with Emit, which the next Step takes. Each test starts with a fresh
 * scene and simulation, but emitters made within one test share that simulation, so cases clear it
 * between them. A step of zero seconds is used to bring a burst to life before any time passes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSimulation.h"
#include "engine/scene/ParticleEmitter.h"

namespace Engine {
namespace {

class ParticleSimulationTest : public ::testing::Test {
protected:
    // Adds a new object on every call, owned by the scene. With a rate of 0 only what a test asks
    // for is born, and a lifetime of 100 outlasts every run here, so counts change through births
    // alone unless a test shortens it.
    ParticleEmitter& Emitter() {
        auto& emitter = scene.CreateObject("fx").AddComponent<ParticleEmitter>();
        emitter.emissionRate = 0;
        emitter.lifetime = 100;
        return emitter;
    }
    // `seconds` is the length of one step, not of the whole run: 0.1f with 10 steps simulates one
    // second.
    void Run(ParticleEmitter& emitter, float seconds, int steps, const glm::mat4& world = glm::mat4(1.0f)) {
        for (int i = 0; i < steps; ++i) {
            sim.Step(emitter, world, seconds);
        }
    }

    Scene scene;
    ParticleSimulation sim;
};

TEST_F(ParticleSimulationTest, EmissionRateCarriesFractionsAcrossFrames) {
    struct Case {
        float rate;
        float step;
        int steps;
        size_t expected;
    } cases[] = {
        {10, 0.1f, 10, 10},  {2.5f, 0.1f, 10, 2},  // 2.5 owed after one second: two whole particles
        {2.5f, 0.1f, 20, 5}, {50, 1.0f / 60, 60, 50}, {10, 0.0f, 10, 0},  // a paused game emits nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << "/s x " << c.steps << " steps of " << c.step);
        ParticleEmitter& emitter = Emitter();
        emitter.emissionRate = c.rate;
        emitter.Play();
        // The last case's particles live for 100 seconds, so without this they would be counted
        // again here.
        sim.Clear();
        Run(emitter, c.step, c.steps);
        // Repeated steps of 0.1f do not add up exactly, so the last particle may come a step early
        // or late.
        EXPECT_NEAR(static_cast<double>(sim.Particles().size()), static_cast<double>(c.expected), 1.0);
    }
}

TEST_F(ParticleSimulationTest, StoppedEmitterShowsOnlyBurstsAndEachBurstOnce) {
    ParticleEmitter& emitter = Emitter();
    // Half a second at this rate would add 50 particles, but without Play the rate must not count.
    emitter.emissionRate = 100;
    emitter.Emit(12);
    Run(emitter, 0.1f, 5);
    EXPECT_EQ(sim.Particles().size(), 12u);
    EXPECT_EQ(emitter.TakeBurst(), 0) << "the simulation took the burst";
}

TEST_F(ParticleSimulationTest, ParticlesLiveTheirLifetimeTimesTheMultiplier) {
    ParticleEmitter& emitter = Emitter();
    emitter.lifetime = 1.0f;
    emitter.lifetimeMultiplier = 0.5f;
    emitter.Emit(3);
    // Birth at age zero makes the time run below the whole age: 0.4 after four steps, and the
    // lifetime of 1.0 x 0.5 on the fifth.
    sim.Step(emitter, glm::mat4(1.0f), 0.0f);
    Run(emitter, 0.1f, 4);
    EXPECT_EQ(sim.Particles().size(), 3u) << "0.4 s old of 0.5 s";
    Run(emitter, 0.1f, 1);
    EXPECT_TRUE(sim.Particles().empty());
}

TEST_F(ParticleSimulationTest, GravityModifierPullsDownOrLifts) {
    for (float modifier : {1.0f, -0.5f}) {
        ParticleEmitter& emitter = Emitter();
        emitter.startSpeed = 0;
        emitter.shapeRadius = 0;
        emitter.gravityModifier = modifier;
        emitter.Emit(1);
        // The burst still waits in the emitter, so clearing after Emit drops only the previous
        // modifier's particle.
        sim.Clear();
        sim.Step(emitter, glm::mat4(1.0f), 0.0f);
        Run(emitter, 0.1f, 10);
        ASSERT_EQ(sim.Particles().size(), 1u);
        const float y = sim.Particles()[0].position.y;
        EXPECT_EQ(y<0, modifier> 0) << "modifier " << modifier << " ends at y " << y;
    }
}

TEST_F(ParticleSimulationTest, ParticlesAreBornInTheShapeAtTheEmitterAndStayInTheWorld) {
    ParticleEmitter& emitter = Emitter();
    emitter.shapePosition = {0, 1, 0};
    emitter.shapeRadius = 0.5f;
    emitter.startSpeed = 0;
    emitter.Emit(200);
    // The shape's offset is local to the emitter: (0, 1, 0) moved by 10 along x puts the centre at
    // (10, 1, 0).
    const glm::mat4 world = glm::translate(glm::mat4(1.0f), glm::vec3(10, 0, 0));
    sim.Step(emitter, world, 0.0f);
    ASSERT_EQ(sim.Particles().size(), 200u);
    for (const Particle& p : sim.Particles()) {
        EXPECT_LE(glm::distance(p.position, glm::vec3(10, 1, 0)), 0.5f + 1e-4f);
    }
    // The emitter moving on does not drag its particles along.
    sim.Step(emitter, glm::translate(glm::mat4(1.0f), glm::vec3(50, 0, 0)), 0.1f);
    // Born at x 10.5 at most and without speed, a particle stays below 11 although its emitter is
    // now at 50.
    EXPECT_LT(sim.Particles()[0].position.x, 11.0f);
}

TEST_F(ParticleSimulationTest, AShellBurstsEvenlyEveryWayWhileAFountainRisesAlongUp) {
    // Particles per octant of directions out of 800.
    const auto octants = [&](bool allDirections) {
        ParticleEmitter& emitter = Emitter();
        emitter.shapeRadius = 0;
        emitter.startSpeed = 10;
        emitter.spread = 3;
        emitter.allDirections = allDirections;
        sim.Clear();
        emitter.Emit(800);
        sim.Step(emitter, glm::mat4(1.0f), 0.0f);
        std::array<int, 8> counts{};
        for (const Particle& p : sim.Particles()) {
            EXPECT_NEAR(glm::length(p.velocity), 10.0f, 1e-3f);
            // Each positive axis sets one bit, x 1, y 2 and z 4, so a velocity of (+, -, +) counts
            // in octant 5.
            counts[(p.velocity.x > 0 ? 1 : 0) + (p.velocity.y > 0 ? 2 : 0) + (p.velocity.z > 0 ? 4 : 0)]++;
        }
        return counts;
    };
    for (const int count : octants(true)) {
        EXPECT_GT(count, 60) << "an even share is 100";
        EXPECT_LT(count, 140);
    }
    const std::array<int, 8> fountain = octants(false);
    for (int octant = 0; octant < 8; ++octant) {
        // Bit 2 means upward: octants 2, 3, 6 and 7 must hold particles, and 0, 1, 4 and 5 none.
        EXPECT_EQ(fountain[octant] > 0, (octant & 2) != 0) << "octant " << octant;
    }
}

TEST_F(ParticleSimulationTest, LiveParticlesNeverExceedTheCap) {
    ParticleEmitter& emitter = Emitter();
    emitter.Emit(static_cast<int>(ParticleSimulation::MAX_PARTICLES) + 500);
    sim.Step(emitter, glm::mat4(1.0f), 0.0f);
    EXPECT_EQ(sim.Particles().size(), ParticleSimulation::MAX_PARTICLES);
}

TEST_F(ParticleSimulationTest, ANonLoopingEmitterStopsAfterItsDurationAndPlayRestartsIt) {
    ParticleEmitter& emitter = Emitter();
    emitter.emissionRate = 10;
    emitter.loop = false;
    emitter.duration = 0.5f;
    emitter.Play();
    Run(emitter, 0.1f, 10);
    EXPECT_FALSE(emitter.IsPlaying());
    EXPECT_NEAR(static_cast<double>(sim.Particles().size()), 5.0, 1.0) << "half a second at 10/s";
    emitter.Play();
    // 0.3 s fits in the duration of 0.5 s only if the clock went back to zero.
    Run(emitter, 0.1f, 3);
    EXPECT_TRUE(emitter.IsPlaying()) << "a new Play starts the clock again";

    ParticleEmitter& looping = Emitter();
    looping.emissionRate = 10;
    looping.duration = 0.5f;
    looping.Play();
    sim.Clear();
    Run(looping, 0.1f, 10);
    EXPECT_TRUE(looping.IsPlaying());
}

TEST_F(ParticleSimulationTest, StartColoursMixBetweenTheTwoColoursWhenTheSecondIsSet) {
    ParticleEmitter& emitter = Emitter();
    emitter.startColor = {1, 0, 0, 1};
    emitter.Emit(50);
    Run(emitter, 0.01f, 1);
    for (const Particle& p : sim.Particles()) {
        EXPECT_EQ(p.color, emitter.startColor);
    }
    sim.Clear();
    emitter.startColorAlt = {0, 0, 1, 1};
    emitter.Emit(50);
    Run(emitter, 0.01f, 1);
    float lowest = 1, highest = 0;
    for (const Particle& p : sim.Particles()) {
        // A mix by t gives red 1 - t and blue t, for example 0.75 and 0.25, so the sum stays 1.
        EXPECT_NEAR(p.color.x + p.color.z, 1.0f, 1e-5f) << "on the line between the two colours";
        lowest = std::min(lowest, p.color.z);
        highest = std::max(highest, p.color.z);
    }
    EXPECT_LT(lowest, 0.3f);
    EXPECT_GT(highest, 0.7f);
}

}  // namespace
}  // namespace Engine
