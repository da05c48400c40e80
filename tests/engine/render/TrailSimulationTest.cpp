/*
 * Feeds hand-made positions and times to a TrailSimulation and checks the ribbon points it keeps.
 * Drive stands in for a run of frames by calling Step once per 0.1 s, and the tests then read
 * Points(). Trail time, emission and clearing are set on the TrailRenderer that is passed to each
 * Step, so the tests change them between steps.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/TrailSimulation.h"
#include "engine/scene/TrailRenderer.h"

namespace Engine {
namespace {

constexpr glm::vec3 kUp{0, 1, 0};
constexpr glm::vec3 kForward{0, 0, 1};

class TrailSimulationTest : public ::testing::Test {
protected:
    Scene scene;
    // The initialiser uses scene, so scene has to stay declared above it.
    TrailRenderer& trail = scene.CreateObject("mark").AddComponent<TrailRenderer>();
    TrailSimulation sim;

    // Moves along +z from `from` in steps of `step`, one step every 0.1 s starting at `start`.
    void Drive(float from, float step, int steps, float start) {
        for (int i = 0; i < steps; ++i) {
            sim.Step(trail, {0, 0, from + step * i}, kForward, kUp, start + 0.1f * i);
        }
    }
};

TEST_F(TrailSimulationTest, PointsAreSpacedByDistanceNotByFrame) {
    trail.time = 100;
    Drive(0, 0.25f, 13, 0);  // 3 units in steps shorter than the spacing: a point every other step
    EXPECT_EQ(sim.Points().size(), 7u);
    for (size_t i = 1; i < sim.Points().size(); ++i) {
        EXPECT_GE(sim.Points()[i].position.z - sim.Points()[i - 1].position.z,
                  TrailSimulation::MIN_SPACING - 1e-4f);
    }
}

TEST_F(TrailSimulationTest, PointsOlderThanTheTrailTimeFade) {
    trail.time = 1.0f;
    Drive(0, 1.0f, 20, 0);  // the last point at 1.9 s
    // The cutoff is the last step's time minus the trail time, 1.9 - 1.0 = 0.9 s; the slack
    // absorbs float rounding.
    for (const TrailPoint& p : sim.Points()) {
        EXPECT_GE(p.time, 0.9f - 1e-4f);
    }
}

TEST_F(TrailSimulationTest, ClearForgetsTheRibbon) {
    Drive(0, 1.0f, 5, 0);
    trail.Clear();
    sim.Step(trail, {0, 0, 10}, kForward, kUp, 1.0f);
    ASSERT_EQ(sim.Points().size(), 1u);
    EXPECT_FALSE(sim.Points()[0].joined);
}

TEST_F(TrailSimulationTest, APauseInEmissionLeavesAGap) {
    Drive(0, 1.0f, 3, 0);
    trail.emitting = false;
    // Stepping goes on while emission is off, so the simulation sees the pause. These steps add no
    // points, which leaves 3 + 3 = 6 and makes index 3 the first point after the pause.
    Drive(3, 1.0f, 3, 0.3f);
    trail.emitting = true;
    Drive(6, 1.0f, 3, 0.6f);
    ASSERT_EQ(sim.Points().size(), 6u);
    EXPECT_FALSE(sim.Points()[3].joined) << "no ribbon over the pause";
    EXPECT_TRUE(sim.Points()[4].joined);
}

TEST_F(TrailSimulationTest, RibbonLiesAcrossTheMotionEvenWhenTheObjectFacesElsewhere) {
    // A drifting car: facing +z, sliding along +x.
    for (int i = 0; i < 5; ++i) {
        sim.Step(trail, {static_cast<float>(i), 0, 0}, kForward, kUp, 0.1f * static_cast<float>(i));
    }
    // Motion along +x with up +y puts the side along z, whereas the facing direction would put it
    // along x; either sign passes. The first point is checked too, although it was laid before any
    // motion was known.
    for (const TrailPoint& p : sim.Points()) {
        EXPECT_NEAR(std::abs(p.side.z), 1.0f, 1e-4f);
        EXPECT_NEAR(p.side.x, 0.0f, 1e-4f);
    }
}

}  // namespace
}  // namespace Engine
