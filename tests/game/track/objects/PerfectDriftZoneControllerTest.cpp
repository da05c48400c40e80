/*
 * Checks a stretch of road that fills up while the player drifts through it and reports a perfect
 * drift at its end. The first fixture lays a straight road and wires a zone to it, for tests of
 * the geometry that Init produces. The second builds on it with a zone already initialised and
 * started, then feeds it car samples. Samples reach the zone directly through UpdateZone or by way
 * of the track's player events. Progress is read from the end of the fill overlay, and completions
 * are counted by a callback.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Collider.h"
#include "engine/scene/MeshFilter.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/ParticleEmitter.h"
#include "engine/scene/SplineComponent.h"
#include "engine/scene/SplineMeshComponent.h"
#include "game/core/ABTesting.h"
#include "game/core/Managers.h"
#include "game/core/PrefabsManager.h"
#include "game/track/TrackManager.h"
#include "game/track/objects/PerfectDriftZoneController.h"
#include "support/game/FakePlatform.h"

using GamePlay::TrackObjects::PerfectDriftZoneController;

namespace {

// A flat tile one unit wide and one long, running from z = 0 to 1. Both triangles are wound the
// same way, so they face the same side.
Engine::MeshData Quad() {
    Engine::MeshData quad;
    quad.positions = {{-0.5f, 0, 0}, {0.5f, 0, 0}, {-0.5f, 0, 1}, {0.5f, 0, 1}};
    quad.indices = {0, 2, 1, 1, 2, 3};
    return quad;
}

Engine::SplineMeshComponent& Overlay(Engine::Scene& scene, Engine::SceneObject& parent, const char* name) {
    Engine::SceneObject& object = scene.CreateObject(name, &parent);
    object.AddComponent<Engine::MeshFilter>();
    object.AddComponent<Engine::MeshRenderer>();
    auto& mesh = object.AddComponent<Engine::SplineMeshComponent>();
    // The zone sets the repeat count on an existing channel, so the overlay must come with one.
    mesh.extruder.channels.push_back({Quad()});
    return mesh;
}

class PerfectDriftZoneControllerTest : public ::testing::Test {
protected:
    PerfectDriftZoneControllerTest() {
        Engine::SceneObject& managers = scene.CreateObject("Managers");
        prefabs = &managers.AddComponent<Core::PrefabsManager>();
        managers.AddComponent<Core::Managers>();
        // One emitter sits on the root and one on its first child, giving the zone a burst for
        // each edge of the road.
        auto emitters = [](Engine::SceneObject& root) {
            root.AddComponent<Engine::ParticleEmitter>();
            root.GetScene().CreateObject("Burst", &root).AddComponent<Engine::ParticleEmitter>();
        };
        prefabs->PZ_Fireworks = Engine::MakeTemplate("Fireworks", emitters);
        prefabs->PZ_LiteFireworks = Engine::MakeTemplate("LiteFireworks", emitters);

        Engine::SceneObject& road = scene.CreateObject("Road");
        spline = &road.AddComponent<Engine::SplineComponent>();
        // With 200 units along z, percent p lies at z = 200 * p, which makes the expected
        // positions easy to work out.
        spline->spline.SetPoints({{{0, 0, 0}}, {{0, 0, 200}}});
        spline->spline.SetType(Engine::SplineType::Linear);
        // Points and type are set first, so the rebuild covers both.
        spline->Rebuild();

        // Zones follow the player car through the track they belong to.
        Engine::SceneObject& trackObject = scene.CreateObject("Track");
        track = &trackObject.AddComponent<GamePlay::Track::TrackManager>();
        Engine::SceneObject& root = scene.CreateObject("Zone", &trackObject);
        zone = &root.AddComponent<PerfectDriftZoneController>();
        zone->FillZone = &Overlay(scene, root, "Fill");
        zone->DriftZone = &Overlay(scene, root, "Drift");
        Engine::SceneObject& trigger = scene.CreateObject("StartTrigger", &root);
        zone->StartTrigger = &trigger.AddComponent<Engine::BoxCollider>();
    }

    TestSupport::FakePlatform platform;
    Engine::Scene scene;
    Core::PrefabsManager* prefabs = nullptr;
    GamePlay::Track::TrackManager* track = nullptr;
    Engine::SplineComponent* spline = nullptr;
    PerfectDriftZoneController* zone = nullptr;
};

TEST_F(PerfectDriftZoneControllerTest, InitLaysTheZoneOverItsSpan) {
    // The arguments are the road, the start and end percents and the road's width.
    zone->Init(spline, 0.2, 0.38, 20);
    EXPECT_DOUBLE_EQ(zone->zoneLength, 0.38 - 0.2);
    EXPECT_FALSE(zone->isActive);
    EXPECT_EQ(zone->completePercent, 0);
    // Drift overlay over the whole span, four segments of six copies; the fill starts empty and hidden.
    const auto& drift = zone->DriftZone->extruder;
    EXPECT_DOUBLE_EQ(drift.clipFrom, 0.2);
    EXPECT_DOUBLE_EQ(drift.clipTo, 0.38);
    EXPECT_EQ(drift.channels[0].repeatCount, 24);
    EXPECT_EQ(zone->DriftZone->Scale(), glm::vec2(20.45f, 1.42f));
    EXPECT_FALSE(zone->DriftZone->GetComponent<Engine::MeshFilter>()->mesh->Empty());
    // The fill starts with both ends at 0.2, so it has no length until the player drifts.
    EXPECT_DOUBLE_EQ(zone->FillZone->extruder.clipFrom, 0.2);
    EXPECT_DOUBLE_EQ(zone->FillZone->extruder.clipTo, 0.2);
    EXPECT_FALSE(zone->FillZone->GetSceneObject().ActiveSelf());
    EXPECT_EQ(zone->FillMat.Get(), zone->FillZone->GetComponent<Engine::MeshRenderer>());
    EXPECT_FALSE(zone->IsAwake());
    // The entry trigger spans the road at the zone's start, facing along it.
    const auto& trigger = *zone->StartTrigger;
    // 0.2 of 200 units is z = 40.
    EXPECT_NEAR(glm::distance(trigger.GetTransform().Position(), glm::vec3(0, 0, 40)), 0, 1e-3);
    EXPECT_NEAR(glm::distance(trigger.GetTransform().Forward(), glm::vec3(0, 0, 1)), 0, 1e-5);
    EXPECT_EQ(trigger.Size(), glm::vec3(20, 6, 3));
}

TEST_F(PerfectDriftZoneControllerTest, FireworksByCameraAndAtBothRoadEdges) {
    // The same zone is initialised twice, so the second pass also shows that the fireworks are
    // replaced when the camera setting changes.
    for (bool thirdPerson : {false, true}) {
        Core::ABTesting::CAMERA_VIEW_3RD = thirdPerson;
        zone->Init(spline, 0.1, 0.3, 19);
        ASSERT_TRUE(zone->Fireworks);
        Engine::SceneObject& root = zone->Fireworks->GetSceneObject();
        EXPECT_EQ(root.Name(), thirdPerson ? "LiteFireworks" : "Fireworks");
        // Half of the width 19 is 9.5, and the bursts stand half a unit inside that on either
        // side.
        EXPECT_EQ(zone->Fireworks->shapePosition, glm::vec3(9, 0, 0));
        EXPECT_EQ(root.Children()[0]->GetComponent<Engine::ParticleEmitter>()->shapePosition,
                  glm::vec3(-9, 0, 0));
    }
}

TEST_F(PerfectDriftZoneControllerTest, SegmentCountRoundsHalfToEven) {
    const struct {
        // One segment covers 0.045 of the road and holds six copies. 2.5 segments round to 2,
        // giving 12, and 3.5 round to 4, giving 24; rounding halves up would give 18 for the
        // first.
        double length;
        int repeats;
    } cases[] = {{0.045 * 2.5, 12}, {0.045 * 3.5, 24}, {0.045 * 3.4, 18}, {0.045, 6}};
    for (const auto& c : cases) {
        zone->Init(spline, 0.2, 0.2 + c.length, 20);
        EXPECT_EQ(zone->DriftZone->extruder.channels[0].repeatCount, c.repeats) << c.length;
    }
}

}  // namespace

namespace {

// The zone spans spline percents 0.2..0.4 of a straight 200-long road: z 40..80.
class PerfectDriftZoneBehaviourTest : public PerfectDriftZoneControllerTest {
protected:
    PerfectDriftZoneBehaviourTest() {
        zone->Init(spline, 0.2, 0.4, 20);
        // Registers the callback and starts the attempt, as entering the start trigger would; the
        // trigger is already hidden when a test begins.
        zone->OnStartDrifting([this] { perfects++; });
    }
    void DriftAt(float z, float drift = 0.5f, bool grounded = true) {
        zone->UpdateZone({0, 0, z}, drift, grounded);
    }
    int perfects = 0;
};

TEST_F(PerfectDriftZoneBehaviourTest, DriftingThroughFillsAndPaysOnce) {
    EXPECT_FALSE(zone->StartTrigger->GetSceneObject().ActiveSelf()) << "entered once";
    // Runs past the zone's end at z = 80, so the last samples also check that the fill stops at
    // 0.4 and pays once.
    for (float z = 40; z <= 90; z += 1) {
        DriftAt(z);
    }
    EXPECT_EQ(perfects, 1);
    EXPECT_DOUBLE_EQ(zone->FillEnd(), 0.4);
    EXPECT_FLOAT_EQ(zone->completePercent, 1.0f);
    EXPECT_FALSE(zone->DriftZone->GetSceneObject().ActiveSelf());
    DriftAt(91);
    EXPECT_EQ(perfects, 1) << "the zone no longer reacts";
}

TEST_F(PerfectDriftZoneBehaviourTest, AttemptEndsOnAWeakDriftLeavingTheGroundOrGoingBack) {
    struct Case {
        const char* name;
        float drift;
        bool grounded;
        float lastZ;
    };
    const Case cases[] = {
        {"drift below 0.03", 0.029f, true, 60}, {"airborne", 0.5f, false, 60}, {"backwards", 0.5f, true, 50}};
    for (const Case& c : cases) {
        // The reset clears what the previous case left behind, including its ended attempt, before
        // a new one starts.
        zone->ResetZone();
        zone->OnStartDrifting([this] { perfects++; });
        for (float z = 40; z <= 60; z += 1) {
            DriftAt(z);
        }
        // Taken with the car at z = 60, halfway through the zone, just before the sample that ends
        // the attempt.
        const double fill = zone->FillEnd();
        // The first two cases stay at z = 60 and change only the drift or the contact with the
        // ground; the third keeps both good and goes back to 50.
        DriftAt(c.lastZ, c.drift, c.grounded);
        // Good drifting through the rest of the zone must not revive the attempt, so neither the
        // fill nor the count may move.
        for (float z = 61; z <= 90; z += 1) {
            DriftAt(z);
        }
        EXPECT_EQ(perfects, 0) << c.name;
        EXPECT_NEAR(zone->FillEnd(), fill, 1e-9) << c.name << ": the fill stays where the attempt ended";
    }
}

TEST_F(PerfectDriftZoneBehaviourTest, ExactlyTheMinimumDriftKeepsGoing) {
    for (float z = 40; z <= 90; z += 1) {
        // The limit is inclusive: 0.03 carries on to the end, whereas 0.029 ended the attempt in
        // the test above.
        DriftAt(z, 0.03f);
    }
    EXPECT_EQ(perfects, 1);
}

TEST_F(PerfectDriftZoneBehaviourTest, FollowsThePlayersDriftThroughItsTrackUntilItEnds) {
    for (float z = 40; z <= 90; z += 1) {
        // Goes through the track's event and not UpdateZone, so it also proves that the zone
        // listens to the track it belongs to.
        track->OnPlayerDrift.Invoke({0, 0, z}, 0.5f, true);
    }
    EXPECT_EQ(perfects, 1);
    const float completed = zone->completePercent;
    // The same drive again, from the start, must change neither the count nor the percentage.
    for (float z = 40; z <= 90; z += 1) {
        track->OnPlayerDrift.Invoke({0, 0, z}, 0.5f, true);
    }
    EXPECT_EQ(perfects, 1) << "a finished zone stops following";
    EXPECT_FLOAT_EQ(zone->completePercent, completed);
}

TEST_F(PerfectDriftZoneBehaviourTest, RespawnResetsTheZone) {
    // Stops halfway, so there is a partly filled zone for the respawn to clear.
    for (float z = 40; z <= 60; z += 1) {
        DriftAt(z);
    }
    track->OnPlayerRespawn.Invoke();
    EXPECT_FALSE(zone->isActive);
    EXPECT_FLOAT_EQ(zone->completePercent, 0);
    EXPECT_DOUBLE_EQ(zone->FillEnd(), 0.2);
    // With its trigger active again the zone can be entered for a new attempt, and the fill is
    // hidden as it was after Init.
    EXPECT_TRUE(zone->StartTrigger->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(zone->FillZone->GetSceneObject().ActiveSelf());
}

}  // namespace
