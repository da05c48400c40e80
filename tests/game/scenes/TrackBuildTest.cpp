/*
 * Builds the track of one race after another in the same scene and compares it with rules restated
 * here: number of parts, road width, borders, checkpoint gates, coins and the ground under each
 * starting car. SetUp applies the cohort and the override, builds the gameplay scene and steps it
 * once. Build then sets a race number, initialises score, multiplayer and track in that order, and
 * steps again. Because the scene is reused, anything one race leaves behind can show up as a
 * failure in the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/mesh/MeshData.h"
#include "engine/scene/Collider.h"
#include "engine/scene/PhysicsScene.h"
#include "game/core/ABTesting.h"
#include "game/core/LaunchOptions.h"
#include "game/core/Managers.h"
#include "game/core/UserGameData.h"
#include "game/race/WorldManager.h"
#include "game/scenes/GameScenes.h"
#include "game/score/ScoreManager.h"
#include "game/track/StartPartController.h"
#include "game/track/TrackCheckpoints.h"
#include "game/track/TrackManager.h"
#include "game/track/TrackPartController.h"
#include "game/track/TrackSplines.h"
#include "game/track/content/TrackLayers.h"
#include "support/game/FakePlatform.h"

using GamePlay::Track::TrackManager;

namespace {

// Expected number of chain parts, straight from the track map rules.
int ExpectedParts(int r, bool fourParts) {
    // Every fifth race is a bonus race, and every third of those is a platform bonus. Here m
    // numbers the platform ones from zero and changes the length after every three: race 15 has m
    // = 0 and 1 part, race 60 has m = 3 and 2 parts, race 105 has m = 6 and 1 part again.
    if (r % 5 == 0) {
        const int q = r / 5;
        if (q % 3 == 0) {
            const int m = r / 15 - 1;
            return 1 + ((m / 3) % 2);
        }
        // Leaves out the platform races to number the other bonus races from zero. Race 5 gives k
        // = 0 and 1 part, race 10 gives k = 1 and 2 parts, race 20 gives k = 2 and 2 + 1 = 3
        // parts.
        const int k = q - r / 15 - 1;
        return k == 0 ? 1 : 2 + ((r / 20) % 2);
    }
    if (r <= 20) {
        static const std::map<int, int> beginners = {{1, 1},  {2, 1},  {3, 1},  {4, 1},  {6, 1},  {7, 1},
                                                     {8, 2},  {9, 2},  {11, 1}, {12, 2}, {13, 2}, {14, 2},
                                                     {16, 2}, {17, 2}, {18, 2}, {19, 2}};
        // The multiples of five have returned above, so the table leaves them out; at() throws on
        // a number it lacks instead of giving a silent zero.
        return beginners.at(r);
    }
    return fourParts ? 4 : 3;
}

// Ordinary roads start up to 9 wider and lose 1 per race after race 13, until nothing is left at
// race 22. Without the multiplayer flag race 1 gives 17.5 + 9 = 26.5 and race 21 gives 17.5 + 1 =
// 18.5; with the flag race 1 would be 29 and is capped at 26.5.
float ExpectedRoadSize(int r, bool multiplayerFlag) {
    if (r % 5 == 0) {
        return (r / 5) % 3 == 0 ? 19.5f : 26.0f;
    }
    const float base = multiplayerFlag ? 20.0f : 17.5f;
    return std::min(base + static_cast<float>(std::max(9 - std::max(r - 13, 0), 0)), 26.5f);
}

// Walks the whole subtree and measures the mesh corners in world space. A branch without a road
// mesh returns infinity, which leaves its parent's minimum unchanged.
float LowestRoad(const Engine::SceneObject& root) {
    float lowest = std::numeric_limits<float>::infinity();
    if (root.CompareTag("road")) {
        if (const auto* collider = root.GetComponent<Engine::MeshCollider>();
            collider && collider->SharedMesh()) {
            for (const glm::vec3& p : collider->SharedMesh()->positions) {
                lowest = std::min(lowest, root.GetTransform().TransformPoint(p).y);
            }
        }
    }
    for (const Engine::SceneObject* child : root.Children()) {
        lowest = std::min(lowest, LowestRoad(*child));
    }
    return lowest;
}

struct Config {
    const char* name;
    const char* cohort;
    bool fourParts;
    int lastRace;
};

class TrackBuildTest : public ::testing::TestWithParam<Config> {
protected:
    void SetUp() override {
        // Roadside blocks log their places; thousands of lines would bury the test output.
        Engine::Log::SetSink([](std::string_view) {});
        auto& launch = scene.Extension<Core::LaunchOptions>();
        // Cohort and override are in place before BuildGamePlay runs, so the scene is built under
        // them.
        launch.cohort = GetParam().cohort;
        if (GetParam().fourParts) {
            ASSERT_FALSE(launch.overrides.Add("LVL_20_TRACK_LENGTH_4_PARTS=true"));
        }
        Scenes::GameScenes::BuildGamePlay(scene);
        scene.Step(1.0f / 60);
        ASSERT_NE(Track(), nullptr);
    }
    // The sink is set through a static call, so the silence would otherwise outlast this test's
    // scene.
    void TearDown() override { Engine::Log::SetSink({}); }
    static TrackManager* Track() { return Core::Managers::World()->Track.Get(); }
    void Build(int race) {
        // The race number goes in first because the Init and setup calls that follow take no race
        // argument.
        Core::UserGameData::currentRace = race;
        Core::Managers::Score()->Init();
        Core::Managers::World()->MultiplayerSetup();
        Track()->Init();
        scene.Step(1.0f / 60);
    }
    TestSupport::FakePlatform platform;
    Engine::Scene scene;
};

TEST_P(TrackBuildTest, EveryRaceBuildsTheTrackItsNumberAsksFor) {
    const bool multiplayerFlag = Core::ABTesting::IS_MULTIPLAYER;
    for (int r = 1; r <= GetParam().lastRace; ++r) {
        Build(r);
        const TrackManager& track = *Track();
        const auto& splines = *track.TrackSpline();
        const bool bonus = r % 5 == 0;
        const bool platformBonus = bonus && (r / 5) % 3 == 0;
        SCOPED_TRACE("race " + std::to_string(r));
        ASSERT_EQ(static_cast<int>(track.TrackParts().size()), ExpectedParts(r, GetParam().fourParts));
        EXPECT_EQ(track.isBonusTrack(), bonus);
        EXPECT_EQ(track.isPlatformBonusTrack(), platformBonus);
        EXPECT_EQ(track.isBorders(), bonus || r < 10);
        EXPECT_FLOAT_EQ(track.roadSize(), ExpectedRoadSize(r, multiplayerFlag));

        // Gates stand one spacing apart as long as at least a full spacing remains behind the last
        // one. At difficulty 1 the spacing is 180, so a track 600 long has gates at 180 and 360;
        // one at 540 would leave only 60.
        const float spacing = 130.0f + 50.0f * GamePlay::ScoreManager::DifficultyOf(r);
        int gates = 0;
        while (r > 10 && !bonus && splines.length() - static_cast<float>(gates + 1) * spacing >= spacing) {
            gates++;
        }
        EXPECT_EQ(static_cast<int>(track.Checkpoints()->Checkpoints.size()), gates);
        if (bonus) {
            EXPECT_TRUE(splines.PerfectDriftZones.empty());
        }

        int rows = 0;
        for (const auto& part : track.TrackParts()) {
            rows += static_cast<int>(part->Coins.size());
        }
        // Five rows of coins per part, with none in race 1 or in bonus races.
        EXPECT_EQ(rows, r > 1 && !bonus ? 5 * static_cast<int>(track.TrackParts().size()) : 0);
        const Engine::SceneObject* bonusCoins = track.BonusCoins();
        const bool showsBonusCoins =
            bonusCoins && std::any_of(bonusCoins->Children().begin(), bonusCoins->Children().end(),
                                      [](const Engine::SceneObject* coin) { return coin->ActiveSelf(); });
        EXPECT_EQ(showsBonusCoins, bonus && !platformBonus);

        EXPECT_GE(LowestRoad(track.GetSceneObject()), track.finishPos().y - 5.0f)
            << "road dips below the finish";
        auto& physics = scene.Extension<Engine::PhysicsScene>();
        for (int id = 0; id < Core::Managers::World()->activePlayersCount; ++id) {
            // The ray starts half a unit above the grid place and is 2.5 long, so road is accepted
            // down to 2 units below the car.
            const glm::vec3 start = Track()->GetStartPosition(id, 0, false, false)[0];
            EXPECT_TRUE(physics.Raycast(start + glm::vec3(0, 0.5f, 0), {0, -1, 0}, 2.5f,
                                        GamePlay::Track::Content::TrackLayers::RoadMask()))
                << "car " << id << " starts off the road";
        }
    }
}

// The names become part of the test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cohorts, TrackBuildTest,
    ::testing::Values(Config{"Default", "multiplayer_1v3_camera_angle_3rd", false, 200},
                      Config{"NoCohort", "none", false, 60},
                      Config{"FourParts", "multiplayer_1v3_camera_angle_3rd", true, 60},
                      // Six cars from race 40: the back row stands behind the start road.
                      Config{"SixCarGrid", "multiplayer_1v5", false, 60}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
