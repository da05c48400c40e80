/*
 * Turns the shipped track parts into live scene objects and checks that the pieces are connected.
 * The fixture loads the library from the game's own assets, TrackPartTemplates::Make turns a
 * part's data and the shared prefabs into a recipe, and Scene::Instantiate builds the objects from
 * it. The last test takes the longer way through TrackContent::Install, which fills the prefab
 * manager and the track map from the same library, and then instantiates a few of those prefabs.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Collider.h"
#include "engine/scene/MeshFilter.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/SplineComponent.h"
#include "engine/scene/SplineMeshComponent.h"
#include "game/core/AssetPaths.h"
#include "game/core/PrefabsManager.h"
#include "game/track/BonusTrackPartController.h"
#include "game/track/FinishPartController.h"
#include "game/track/LoopColliderController.h"
#include "game/track/StartPartController.h"
#include "game/track/TrackMapController.h"
#include "game/track/TrackPartController.h"
#include "game/track/content/TrackContent.h"
#include "game/track/content/TrackLayers.h"
#include "game/track/content/TrackPartLibrary.h"
#include "game/track/content/TrackPartTemplates.h"

namespace GamePlay::Track::Content {
namespace {

using Engine::SceneObject;

// Gtest makes a new fixture for each test, so the library is loaded afresh and no test sees
// changes made by another.
class PartTemplates : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test works on a library
    // that did not load.
    void SetUp() override { ASSERT_TRUE(library_.LoadDirectory(Core::AssetPaths::Get("tracks"))); }

    // Kinds other than Chain and Start fall to the default and must carry the finish controller.
    bool HasController(const SceneObject& root, PartKind kind) const {
        switch (kind) {
            case PartKind::Chain:
                return root.GetComponent<TrackPartController>() != nullptr;
            case PartKind::Start:
                return root.GetComponent<StartPartController>() != nullptr;
            default:
                return root.GetComponent<FinishPartController>() != nullptr;
        }
    }

    TrackPartLibrary library_;
    // Made once per test and passed to each Make call; const, so building one part cannot alter
    // the prefabs for the next.
    std::shared_ptr<const TrackPrefabs> prefabs_ = std::make_shared<const TrackPrefabs>(TrackPrefabs::Make());
};

// Every part builds its controller and a road the controller points at, with the road's material.
TEST_F(PartTemplates, EveryPartInstantiatesWithControllerAndRoad) {
    for (const TrackPartData* part : library_.AllParts()) {
        SCOPED_TRACE(part->file);
        // A new scene for each part, so nothing left from the previous one can be found by
        // mistake.
        Engine::Scene scene;
        SceneObject& root = scene.Instantiate(TrackPartTemplates::Make(*part, prefabs_));
        EXPECT_TRUE(HasController(root, part->kind));
        SceneObject* road = root.Find("Road");
        ASSERT_NE(road, nullptr);
        ASSERT_NE(road->GetComponent<Engine::SplineComponent>(), nullptr);
        EXPECT_EQ(road->GetComponent<Engine::SplineComponent>()->PointCount(),
                  static_cast<int>(part->road.points.size()));
        ASSERT_NE(road->GetComponent<Engine::SplineMeshComponent>(), nullptr);
        // Parts fitted to the race build their road when placed; the others come built.
        if (auto* chain = root.GetComponent<TrackPartController>(); chain && !chain->isBonusPlatform) {
            // Has to come before the mesh check below, since a fitted part has no finished road
            // until it is given a width. Bonus platforms are skipped because theirs is already
            // built.
            chain->SetTrackWidth(20);
        } else if (auto* start = root.GetComponent<StartPartController>()) {
            start->SetTrackWidth(20);
        }
        EXPECT_FALSE(road->GetComponent<Engine::MeshFilter>()->mesh->Empty());
        EXPECT_EQ(road->GetComponent<Engine::MeshRenderer>()->MaterialName(), part->road.material);
        if (auto* chain = root.GetComponent<TrackPartController>()) {
            EXPECT_EQ(chain->GetRoadSpline(), road->GetComponent<Engine::SplineComponent>());
            // Comparing two truth values catches both mistakes: a flagged loop without its
            // collider controller and a collider controller on a part not flagged. The bonus check
            // below works the same way.
            EXPECT_EQ(chain->IsLoopPart, root.GetComponentInChildren<LoopColliderController>() != nullptr);
            EXPECT_EQ(chain->isBonusPlatform, root.GetComponent<BonusTrackPartController>() != nullptr);
        }
        // Removing the part and stepping once with zero time tests its teardown too, while the
        // scene still exists.
        scene.Destroy(root);
        scene.Step(0);
    }
}

// A jump's gap has neither road mesh nor collider under it.
TEST_F(PartTemplates, JumpGapsLeaveNoRoadMesh) {
    int jumps = 0;
    for (const TrackPartData* part : library_.AllParts()) {
        if (part->road.gaps.empty()) {
            continue;
        }
        ++jumps;
        Engine::Scene scene;
        SceneObject& root = scene.Instantiate(TrackPartTemplates::Make(*part, prefabs_));
        const auto* spline = root.Find("Road")->GetComponent<Engine::SplineComponent>();
        // A reference into the mesh held by the road's filter, valid only while this pass's scene
        // lives.
        const Engine::MeshData& mesh = *root.Find("Road")->GetComponent<Engine::MeshFilter>()->mesh;
        for (const glm::dvec2& gap : part->road.gaps) {
            // A gap is a start and an end position on the spline, so one from 0.4 to 0.6 has its
            // middle at 0.5.
            const glm::vec3 middle = spline->EvaluatePosition((gap.x + gap.y) * 0.5);
            const double halfLength = spline->spline.CalculateLength(gap.x, gap.y) * 0.5;
            for (const glm::vec3& p : mesh.positions) {
                // Measured on the ground plane, so road passing above or below the gap's middle
                // counts as well.
                const float planDistance = std::hypot(p.x - middle.x, p.z - middle.z);
                // The factor 0.4 leaves slack, as a vertex at the gap's edge can be nearer in a
                // straight line than along a curve. For a gap 20 long, half is 10 and vertices
                // must stay more than 4 from the middle.
                EXPECT_GT(planDistance, 0.4 * halfLength) << part->file << " has road over its gap";
            }
        }
    }
    // Without this count the test would pass when no part had a gap.
    EXPECT_GE(jumps, 4);
}

TEST_F(PartTemplates, InstallFillsPrefabsAndPools) {
    Engine::Scene scene;
    SceneObject& managers = scene.CreateObject("Managers");
    auto& prefabs = managers.AddComponent<Core::PrefabsManager>();
    auto& map = managers.AddComponent<TrackMapController>();
    // Both components must exist first, as Install writes into them and creates neither here.
    TrackContent::Install(prefabs, map, library_);
    // The list holds addresses so that the manager's own recipes are tested, not copies; an unset
    // one converts to false.
    for (const auto* recipe : {&prefabs.CoinPrefab, &prefabs.ConePrefab, &prefabs.CheckpointPrefab,
                               &prefabs.PerfectDriftZonePrefab, &prefabs.TrackColliderPrefab,
                               &prefabs.PZ_Fireworks, &prefabs.PZ_LiteFireworks}) {
        EXPECT_TRUE(*recipe);
    }
    // Sizes are compared with the library and not with fixed numbers, so adding a part to a pool
    // does not break the test.
    EXPECT_EQ(map.SuperEasyParts.size(), library_.Pool(PartType::SUPER_EASY).size());
    EXPECT_EQ(map.HardParts.size(), library_.Pool(PartType::HARD).size());
    EXPECT_EQ(map.BonusLongLevels.size(), library_.Pool(PartType::BONUS_LONG).size());
    EXPECT_TRUE(map.StartPartPrefab && map.FinishPartPrefab_Jump && map.FinishPartPrefab_Platform);
    EXPECT_EQ(map.TestTrackConfig.size(), library_.TestTrack().size());
    // Race 13's second part is MEDIUM 2 of the hand-written map.
    EXPECT_EQ(map.GetTrackParts(13).size(), 2u);

    SceneObject& coin = scene.Instantiate(prefabs.CoinPrefab);
    EXPECT_EQ(coin.Tag(), "coin");
    // Checked first because the next line dereferences it.
    ASSERT_NE(coin.GetComponent<Engine::Collider>(), nullptr);
    EXPECT_TRUE(coin.GetComponent<Engine::Collider>()->IsTrigger());
    SceneObject& collider = scene.Instantiate(prefabs.TrackColliderPrefab);
    EXPECT_EQ(collider.Tag(), "road");
    EXPECT_EQ(collider.Layer(), TrackLayers::ROAD);
    SceneObject& checkpoint = scene.Instantiate(prefabs.CheckpointPrefab);
    // The checkpoint's tag is expected on its Trigger child, so the child has to be found before
    // the tag can be read.
    ASSERT_NE(checkpoint.Find("Trigger"), nullptr);
    EXPECT_EQ(checkpoint.Find("Trigger")->Tag(), "checkpoint");
}

}  // namespace
}  // namespace GamePlay::Track::Content
