/*
 * Builds whole race tracks from small generated part templates and checks the scene that results:
 * road width, the extras a race gets, joints between parts, start and respawn positions, coins,
 * drift zones, mesh batching and the release of old tracks. A test picks a chain of parts, builds
 * the track for a race number and difficulty, then reads the track's components or looks objects
 * up by name. The chain has to be chosen before the build, which turns it into scene objects.
 * Batching comes some frames after a build, so tests that depend on it step the scene first.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <vector>

#include "TestTrackParts.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/SplineComponent.h"
#include "engine/scene/SplineMeshComponent.h"
#include "engine/scene/TextLabel.h"
#include "game/core/ABTesting.h"
#include "game/core/PrefabsManager.h"
#include "game/race/WorldManager.h"
#include "game/score/ScoreManager.h"
#include "game/track/StartPartController.h"
#include "game/track/TrackCheckpoints.h"
#include "game/track/TrackManager.h"
#include "game/track/TrackMapController.h"
#include "game/track/TrackPartController.h"
#include "game/track/TrackSplines.h"
#include "game/track/objects/CheckpointController.h"
#include "game/track/objects/StartGateController.h"
#include "support/game/FakePlatform.h"

using GamePlay::Track::TrackManager;

namespace {

// The members are initialised in declaration order and depend on it: the world is made from the
// scene, and the track from both. Moving `track` or `world` above `scene` would hand an
// unconstructed object to their constructors.
class TrackManagerTest : public ::testing::Test {
protected:
    TrackManagerTest() : world(scene), track(TrackTest::MakeTrack(scene, world)) {
        // Prefabs and part templates are filled in after the track object exists. That is early
        // enough because the fixture does not call Init until a test calls Build.
        TrackTest::FillPrefabs(*world.prefabs);
        map().StartPartPrefab = TrackTest::StartPart(TrackTest::Straight(90));
        map().FinishPartPrefab_Platform = TrackTest::FinishPart(TrackTest::Straight(40));
        // Both finish variants share one template, so the END_LEVEL_JUMP switch cannot change the
        // finish these tests see.
        map().FinishPartPrefab_Jump = map().FinishPartPrefab_Platform;
        UseChain({TrackTest::ChainPart("Straight", TrackTest::Straight(200))});
    }

    GamePlay::Track::TrackMapController& map() { return *track.TrackMap(); }
    void UseChain(std::vector<Engine::TemplateRef> parts) {
        // In test mode the map returns this chain for whatever race is asked for. The race number
        // then still decides the kind of track and its width, but no longer its parts. A new chain
        // shows up at the next Build.
        map().isTestMode = true;
        map().TestTrackConfig = std::move(parts);
    }
    void Build(int race, float difficulty = 0) {
        world.score->currentRace = race;
        // The platform flag is left alone here on purpose: Init has to derive it from the race and
        // write it back to the score manager, which KindsOfTrackByRace checks.
        world.score->isBonusTrack = race % 5 == 0;
        world.score->globalDifficulty = difficulty;
        track.Init();
    }
    Engine::SceneObject& TrackObject() { return track.GetSceneObject(); }
    size_t Count(const char* name) { return TrackTest::FindAll(TrackObject(), name).size(); }
    /// The coins of the bonus rows the current track shows (the pool keeps hidden ones too).
    std::vector<Engine::SceneObject*> BonusRowCoins() {
        std::vector<Engine::SceneObject*> shown;
        // The container can be null when no bonus rows have been made, which counts as no coins.
        // Child order is kept, and tests index into the result by row and column.
        if (track.BonusCoins()) {
            for (Engine::SceneObject* coin : track.BonusCoins()->Children()) {
                if (coin->ActiveSelf()) {
                    shown.push_back(coin);
                }
            }
        }
        return shown;
    }

    TestSupport::FakePlatform platform;
    Engine::Scene scene;
    TrackTest::World world;
    TrackManager& track;
};

// Ordinary single-player roads lose 1 per race after race 13: race 16 gives 26.5 - 3 = 23.5, and
// race 22 reaches the floor of 17.5. The multiplayer values are 2.5 wider but capped at 26.5, so
// race 14 stays at 26.5 and race 16 gets 26. Bonus races use 26, and those on platforms 19.5, in
// both modes.
TEST_F(TrackManagerTest, RoadWidthByRace) {
    const struct {
        int race;
        float single, multi;
    } cases[] = {
        {1, 26.5f, 26.5f}, {13, 26.5f, 26.5f}, {14, 25.5f, 26.5f}, {16, 23.5f, 26},    {17, 22.5f, 25},
        {18, 21.5f, 24},   {19, 20.5f, 23},    {21, 18.5f, 21},    {22, 17.5f, 20},    {42, 17.5f, 20},
        {5, 26, 26},       {10, 26, 26},       {20, 26, 26},       {15, 19.5f, 19.5f}, {30, 19.5f, 19.5f},
    };
    for (const auto& c : cases) {
        for (bool multiplayer : {false, true}) {
            Core::ABTesting::IS_MULTIPLAYER = multiplayer;
            Build(c.race);
            EXPECT_FLOAT_EQ(track.roadSize(), multiplayer ? c.multi : c.single)
                << "race " << c.race << (multiplayer ? " multiplayer" : "");
        }
    }
}

// The rows pick one race from each kind: the first race, which has no coins, an early race with
// coins, a long bonus track, a race with checkpoints, and a platform bonus track. The same long
// chain is used throughout, so differences come from the race number alone.
TEST_F(TrackManagerTest, KindsOfTrackByRace) {
    const struct {
        int race;
        bool bonus, platform, borders, partCoins, bonusRows, checkpoints;
    } cases[] = {
        {1, false, false, true, false, false, false}, {2, false, false, true, true, false, false},
        {10, true, false, true, false, true, false},  {11, false, false, false, true, false, true},
        {15, true, true, true, false, false, false},
    };
    UseChain({TrackTest::ChainPart("Long", TrackTest::Straight(700))});
    for (const auto& c : cases) {
        Build(c.race);
        scene.Step(1.0f / 60);
        EXPECT_EQ(track.isBonusTrack(), c.bonus) << c.race;
        EXPECT_EQ(track.isPlatformBonusTrack(), c.platform) << c.race;
        EXPECT_EQ(world.score->isPlatformBonusTrack, c.platform) << c.race;
        EXPECT_EQ(track.isBorders(), c.borders) << c.race;
        EXPECT_EQ(track.StartPart()->Borders[0]->ActiveSelf(), c.borders) << c.race;
        const auto& part = *track.TrackParts().at(0);
        // Coins of an ordinary race hang below their part, while those of a bonus track sit in the
        // separate container that BonusRowCoins reads. Race 10 therefore expects none here and
        // some there.
        EXPECT_EQ(TrackTest::FindAll(part.GetSceneObject(), "Coin").size(), c.partCoins ? 5u : 0u) << c.race;
        EXPECT_EQ(BonusRowCoins().empty(), !c.bonusRows) << c.race;
        EXPECT_EQ(Count("Checkpoints"), c.checkpoints ? 1u : 0u) << c.race;
        EXPECT_EQ(Count("PerfectDriftZones"), c.bonus ? 0u : 1u) << c.race;
        EXPECT_EQ(track.StartPart()->StartGates->RaceNumLabel->text,
                  c.bonus ? "Bonus Level" : "Race " + std::to_string(c.race));
    }
}

// Parts are moved into place but not turned. A ends at (30, 0, 80) in its own coordinates, heading
// along +x, yet B still runs along +z: its start is at z = 90 + 80 = 170 and the finish at 170 +
// 100 = 270.
TEST_F(TrackManagerTest, PartsJoinByTranslationAndDropAtEachJoint) {
    UseChain({TrackTest::ChainPart("A", TrackTest::Bend(50, 30, 90, 0)),
              TrackTest::ChainPart("B", TrackTest::Straight(100))});
    Build(3);
    const glm::vec3 first = track.TrackParts()[0]->GetTransform().Position();
    EXPECT_NEAR(first.z, 90, 1e-4);
    // Each joint lowers the next piece slightly. The first part lies at -0.07, the second another
    // 0.05 down at -0.12, and the finish 0.01 below that at -0.13.
    EXPECT_NEAR(first.y, -0.01f - 0.01f - 0.05f, 1e-5);
    const glm::vec3 second = track.TrackParts()[1]->GetTransform().Position();
    const glm::vec3 end = TrackTest::Bend(50, 30, 90, 0).back();
    EXPECT_NEAR(glm::distance(second, first + end - glm::vec3(0, 0.05f, 0)), 0, 1e-3);
    EXPECT_NEAR(track.finishPos().z, second.z + 100, 1e-3);
    EXPECT_NEAR(track.finishPos().y, second.y - 0.01f, 1e-5);
    EXPECT_EQ(track.TrackParts()[1]->partId, 1);
    EXPECT_NEAR(track.StartPart()->startLinePos.z, 30, 1e-5);
}

// On a grid of four, rows are 12 apart and id 0 stands furthest back, 43 behind the line, while id
// 3 is 7 behind it. A lone car without a grid starts 23 behind. The first element of the result is
// the position and the second the heading, here +z.
TEST_F(TrackManagerTest, StartPositions) {
    Build(12);
    const glm::vec3 s = track.StartPart()->startLinePos;
    track.SetGrid(true, 4);
    const glm::vec3 grid[] = {
        {0, s.y, s.z - 43}, {3.5f, s.y, s.z - 31}, {-3.5f, s.y, s.z - 19}, {0, s.y, s.z - 7}};
    for (int id = 0; id < 4; ++id) {
        const auto start = track.GetStartPosition(id, 0, false, false);
        EXPECT_NEAR(glm::distance(start[0], grid[id]), 0, 1e-4) << "id " << id;
        EXPECT_EQ(start[1], glm::vec3(0, 0, 1));
    }
    track.SetGrid(false, 1);
    EXPECT_NEAR(glm::distance(track.GetStartPosition(0, 0, true, false)[0], glm::vec3(0, s.y, s.z - 23)), 0,
                1e-4);
}

// Checkpoint numbers start at 1 while the list starts at 0, so respawning at checkpoint 2 must
// land on `gates[1]`. The result is compared exactly because it should be the gate's own position.
TEST_F(TrackManagerTest, RespawnAtACheckpoint) {
    UseChain({TrackTest::ChainPart("Long", TrackTest::Straight(700))});
    Build(11, 0.15f);
    auto& gates = track.Checkpoints()->Checkpoints;
    ASSERT_EQ(gates.size(), 4u);
    const auto restart = track.GetStartPosition(0, 2, true, false);
    EXPECT_EQ(restart[0], gates[1]->GetPos()[0]);
    // Not a respawn, or checkpoint 0: the ordinary start.
    EXPECT_NE(track.GetStartPosition(0, 2, false, false)[0], restart[0]);
    EXPECT_NE(track.GetStartPosition(0, 0, true, true)[0], restart[0]);
}

TEST_F(TrackManagerTest, CheckpointSpacing) {
    // At difficulty 0.15 the spacing is 130 + 7.5 = 137.5. The expected count is the whole
    // spacings in the road minus one: 700 holds five, giving 4 gates; 275 holds two, giving 1; 274
    // falls just short of two and gives none.
    const float d = 130 + 50 * 0.15f;
    const struct {
        float length;
        size_t gates;
    } cases[] = {{700, 4}, {2 * d, 1}, {2 * d - 1, 0}};
    for (const auto& c : cases) {
        // A step of a fortieth of the length makes the last point fall on the exact length. The
        // default step of 10 does not divide 275 or 274, and this boundary is what the case is
        // about.
        UseChain({TrackTest::ChainPart("Road", TrackTest::Straight(c.length, c.length / 40))});
        Build(11, 0.15f);
        const auto& gates = track.Checkpoints()->Checkpoints;
        ASSERT_EQ(gates.size(), c.gates) << c.length;
        for (size_t k = 0; k < gates.size(); ++k) {
            EXPECT_EQ(gates[k]->checkpointId, static_cast<int>(k) + 1);
            EXPECT_EQ(gates[k]->CheckpointLabel->text, "Checkpoint " + std::to_string(k + 1));
        }
    }
}

// The arc is about 51 of 171 units, sharp enough to count as a drift turn. The zone must appear
// both as a scene object and as a span in the track's spline data, since positions on the road are
// shifted by the latter.
TEST_F(TrackManagerTest, DriftZonesOnSharpTurnsBeforeCheckpoints) {
    UseChain({TrackTest::ChainPart("UTurn", TrackTest::Bend(60, 16.37f, 180, 60))});
    Build(3);
    const auto zones = TrackTest::FindAll(TrackObject(), "PerfectDriftZone");
    EXPECT_EQ(zones.size(), 1u);
    EXPECT_EQ(track.TrackSpline()->PerfectDriftZones.size(), 1u);
}

TEST_F(TrackManagerTest, CoinRowOnTheOutsideOfTheBend) {
    // A right bend: the outside is on the left, against the sample's right vector.
    UseChain({TrackTest::ChainPart("Right", TrackTest::Bend(60, 40, 90, 60))});
    for (float difficulty : {0.0f, 1.0f}) {
        Build(3, difficulty);
        const auto& part = *track.TrackParts()[0];
        const auto* spline = part.GetRoadSpline();
        ASSERT_EQ(part.Coins.size(), 5u);
        // `x` is where the coin span starts on the part and `y` its length, both as fractions of
        // the part. Five coins 0.018 apart cover 0.072 of the 0.1.
        const glm::vec2 span = track.TrackSpline()->CoinsPlacement.at(0);
        EXPECT_FLOAT_EQ(span.y, 0.1f);
        for (int i = 0; i < 5; ++i) {
            const glm::vec3 coin = part.Coins[i]->GetTransform().Position();
            const auto sample = spline->Evaluate(span.x + 0.018f * i);
            const glm::vec3 offset = coin - sample.position - glm::vec3(0, 0.5f, 0);
            // The distance from the road's centre grows with difficulty, from 2.8 at 0 to 5.2 at
            // 1. The 0.5 lift above the road is taken off first so that only the sideways distance
            // is measured.
            EXPECT_NEAR(glm::length(offset), 2.8f + 2.4f * difficulty, 1e-3);
            EXPECT_LT(glm::dot(offset, sample.right), 0);
        }
    }
    UseChain({TrackTest::ChainPart("Loop", TrackTest::Bend(60, 40, 90, 60), true)});
    Build(3);
    // A loop part gets a fixed span instead of one found from its bend, and no collider strip is
    // placed on it.
    EXPECT_EQ(track.TrackSpline()->CoinsPlacement.at(0), glm::vec2(0.155f, 0.495f));
    EXPECT_TRUE(TrackTest::FindAll(track.TrackParts()[0]->GetSceneObject(), "TrackCollider").empty());
}

TEST_F(TrackManagerTest, SpawnPointsWithoutAListAvoidTheEnds) {
    UseChain({TrackTest::ChainPart("Six", TrackTest::Straight(50))});
    Build(3);
    const auto& part = *track.TrackParts()[0];
    ASSERT_EQ(part.GetRoadSpline()->PointCount(), 6);
    std::vector<int> seen(6, 0);
    // The first two points and the last are excluded, leaving 2, 3 and 4. The draw is random, so
    // it is repeated until missing one of the three by chance is practically impossible; `at`
    // throws should an id fall outside the road.
    for (int i = 0; i < 300; ++i) {
        seen.at(part.GetSpawnPointId())++;
    }
    EXPECT_EQ(seen[0] + seen[1] + seen[5], 0);
    // The product is above zero only if each of the three points was drawn at least once.
    EXPECT_GT(seen[2] * seen[3] * seen[4], 0);
}

TEST_F(TrackManagerTest, BonusTrackCoinGroups) {
    UseChain({TrackTest::ChainPart("A", TrackTest::Straight(200)),
              TrackTest::ChainPart("B", TrackTest::Straight(200))});
    Build(10);
    // Groups at 0, 0.23, ..., 1.61 (the next would start at 1.84, and 1.84 + 0.18 >= 2): 8 groups of 5 rows
    // of 3.
    const auto coins = BonusRowCoins();
    ASSERT_EQ(coins.size(), 8u * 5u * 3u);
    const auto* splines = track.TrackSpline();
    const auto sample = splines->GetSplineResult(0, 0.022f);
    // Coins are ordered group by group, row by row, then left to right. Index 3 is thus the left
    // coin of the second row, 0.022 along and 7 to the left, and index 5 is the right one. A group
    // takes 15 coins, so index 16 is the middle of the second group's first row.
    EXPECT_NEAR(glm::distance(coins[3]->GetTransform().Position(), sample.position + glm::vec3(-7, 0.5f, 0)),
                0, 1e-3);
    EXPECT_NEAR(glm::distance(coins[5]->GetTransform().Position(), sample.position + glm::vec3(7, 0.5f, 0)),
                0, 1e-3);
    const auto group2 = splines->GetSplineResult(0, 0.23f);
    EXPECT_NEAR(
        glm::distance(coins[15 + 1]->GetTransform().Position(), group2.position + glm::vec3(0, 0.5f, 0)), 0,
        1e-3);
}

// A rebuild takes its coin rows from the coins the last bonus track released: the same objects,
// collected ones shown again, moved to the new rows; a longer track adds only the coins it lacks and
// an ordinary one shows none.
TEST_F(TrackManagerTest, BonusRowsReuseTheReleasedCoins) {
    UseChain({TrackTest::ChainPart("A", TrackTest::Straight(200))});
    Build(10);
    scene.Step(1.0f / 60);
    const std::vector<Engine::SceneObject*> first = BonusRowCoins();
    ASSERT_FALSE(first.empty());
    // Hiding a coin stands in for collecting it. BonusRowCoins skips hidden coins, so the later
    // comparison fails unless the rebuild shows this one again.
    first[0]->SetActive(false);
    Build(11);
    scene.Step(1.0f / 60);
    EXPECT_TRUE(BonusRowCoins().empty());
    UseChain({TrackTest::ChainPart("A", TrackTest::Straight(200)),
              TrackTest::ChainPart("B", TrackTest::Straight(200))});
    Build(10);
    scene.Step(1.0f / 60);
    const std::vector<Engine::SceneObject*> second = BonusRowCoins();
    // This has to hold before std::equal runs, which reads as many elements from `second` as
    // `first` has. The comparison is of pointers, so it checks identity and order, not just equal
    // counts.
    ASSERT_GT(second.size(), first.size());
    EXPECT_TRUE(std::equal(first.begin(), first.end(), second.begin()))
        << "the released coins were not reused";
    const auto sample = track.TrackSpline()->GetSplineResult(0, 0.022f);
    EXPECT_NEAR(glm::distance(second[3]->GetTransform().Position(), sample.position + glm::vec3(-7, 0.5f, 0)),
                0, 1e-3);
    const size_t objects = scene.ObjectCount();
    Build(10);
    scene.Step(1.0f / 60);
    EXPECT_EQ(scene.ObjectCount(), objects) << "a rebuild of the same bonus track made new coins";
}

TEST_F(TrackManagerTest, RoadMeshesAreBatchedAfterTheBuild) {
    Build(3);
    // After 0.1 s the roads are still separate. The 20 frames below add about 0.33 s, by which
    // time the batching must be done.
    scene.Step(0.1f);
    EXPECT_TRUE(TrackTest::FindAll(TrackObject(), "Batch TrackRoad").empty());
    for (int i = 0; i < 20; ++i) {
        scene.Step(1.0f / 60);
    }
    const auto batches = TrackTest::FindAll(TrackObject(), TrackManager::ROAD_BATCHES_NAME);
    ASSERT_EQ(batches.size(), 1u);
    // One batch per material: the chain's and the finish's "TrackRoad" and the start's "TrackRoadDark".
    EXPECT_EQ(batches[0]->Children().size(), 3u);
    auto* road = track.TrackParts()[0]->GetRoadSpline();
    // Once batched, a road's renderer is marked and its spline mesh component is gone. Code that
    // runs after batching cannot count on finding that component.
    EXPECT_TRUE(road->GetComponent<Engine::MeshRenderer>()->batched);
    EXPECT_EQ(road->GetComponent<Engine::SplineMeshComponent>(), nullptr);
}

TEST_F(TrackManagerTest, RebuildsReleaseThePreviousTrack) {
    UseChain({TrackTest::ChainPart("UTurn", TrackTest::Bend(60, 16.37f, 180, 60))});
    Build(12);
    for (int i = 0; i < 20; ++i) {
        scene.Step(1.0f / 60);
    }
    // The baseline is taken after batching has settled, so it includes the batch objects.
    const size_t objects = scene.ObjectCount();
    for (int i = 0; i < 2000; ++i) {
        // Races 12 and 13 alternate with a single step between builds, short or long, so many
        // tracks are replaced before they have settled. A single object left behind per rebuild
        // would add up to 2000.
        Build(12 + i % 2);
        scene.Step(i % 3 == 0 ? 0.2f : 1.0f / 60);
    }
    for (int i = 0; i < 20; ++i) {
        scene.Step(1.0f / 60);
    }
    // The loop ends on race 13, because its last index is odd. Race 12 is built once more and
    // given the same 20 frames, so that the count compares like with like.
    Build(12);
    for (int i = 0; i < 20; ++i) {
        scene.Step(1.0f / 60);
    }
    EXPECT_EQ(scene.ObjectCount(), objects);
    EXPECT_EQ(Count(TrackManager::ROAD_BATCHES_NAME), 1u);
}

}  // namespace
