/*
 * Places roadside objects along test roads and checks where they end up: side blocks, coin rings,
 * loop colliders, bonus borders and the city backdrop. Most tests first call Race, which sets the
 * score and lets the track work out its width, then add a component and step one frame so that it
 * builds itself. The city is different: it is set up by calling Init directly. Expected positions
 * are worked out from the road width or the finish position.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestTrackParts.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/MeshFilter.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/SplineComponent.h"
#include "game/core/PrefabsManager.h"
#include "game/score/ScoreManager.h"
#include "game/track/BonusPartBordersController.h"
#include "game/track/CircleOfCoinsController.h"
#include "game/track/CityLandscapeController.h"
#include "game/track/ColorManager.h"
#include "game/track/LoopColliderController.h"
#include "game/track/SideDynamicBlocksController.h"
#include "game/track/TrackManager.h"
#include "game/track/TrackMapController.h"
#include "support/game/FakePlatform.h"

namespace {

class RoadsideObjectsTest : public ::testing::Test {
protected:
    // Roadside objects read the road width of the track they belong to, so each test's objects go
    // under the track object, as a track build puts them.
    RoadsideObjectsTest() : world(scene), track(TrackTest::MakeTrack(scene, world)) {
        // Coins, cones and the other templates must exist before a controller is stepped, because
        // they are copied from the prefabs manager.
        TrackTest::FillPrefabs(*world.prefabs);
        track.TrackMap()->isTestMode = true;
        Engine::Log::SetSink([this](std::string_view line) { log.emplace_back(line); });
    }
    // The log is the last member and so is destroyed first, before the scene. Clearing the sink
    // here keeps anything logged while the scene is torn down from reaching a dead vector.
    ~RoadsideObjectsTest() override { Engine::Log::SetSink({}); }

    // A road of race `race`'s width, without building any part.
    void Race(int race) {
        world.score->currentRace = race;
        // Every fifth race is a bonus race, so 10 is one and 22 is not. The score must be complete
        // before Init, which takes the width from it.
        world.score->isBonusTrack = race % 5 == 0;
        track.Init();
    }

    TestSupport::FakePlatform platform;
    Engine::Scene scene;
    TrackTest::World world;
    // Owned by the scene. It is made from world, so it has to stay declared after it.
    GamePlay::Track::TrackManager& track;
    std::vector<std::string> log;
};

TEST_F(RoadsideObjectsTest, SideBlocksPairEveryTenUnits) {
    Race(22);  // 17.5 wide
    // Drops whatever the race setup logged, since the lines are counted exactly below.
    log.clear();
    Engine::SceneObject& holder = scene.CreateObject("Blocks", &track.GetSceneObject());
    auto& blocks = holder.AddComponent<GamePlay::Track::SideDynamicBlocksController>();
    // A road of 35 units takes pairs at 10, 20 and 30. There is none at the start, and the last 5
    // units are too short for another.
    blocks.RoadSpline = &TrackTest::MakeSpline(scene, TrackTest::Straight(35, 5));
    blocks.BlockPrefab = Engine::MakeTemplate("Block", {});
    scene.Step(1.0f / 60);
    const auto placed = TrackTest::FindAll(holder, "Block");
    ASSERT_EQ(placed.size(), 6u);
    // Half of 17.5 is 8.75, and blocks stand 0.6 inside that edge, at 8.15. Within each pair the
    // right block comes first.
    const glm::vec3 expected[] = {{8.15f, 0.46f, 10},  {-8.15f, 0.46f, 10}, {8.15f, 0.46f, 20},
                                  {-8.15f, 0.46f, 20}, {8.15f, 0.46f, 30},  {-8.15f, 0.46f, 30}};
    for (size_t i = 0; i < placed.size(); ++i) {
        EXPECT_NEAR(glm::distance(placed[i]->GetTransform().Position(), expected[i]), 0, 1e-4) << i;
        EXPECT_NEAR(glm::distance(placed[i]->GetTransform().Forward(), glm::vec3(0, 0, 1)), 0, 1e-4);
    }
    // One log line for each placed block.
    EXPECT_EQ(log.size(), 6u);
    EXPECT_EQ(log[0].rfind("pos = ", 0), 0u);

    Engine::SceneObject& shortHolder = scene.CreateObject("Short");
    auto& none = shortHolder.AddComponent<GamePlay::Track::SideDynamicBlocksController>();
    // At 9.9 units the road ends just before the first block would be due.
    none.RoadSpline = &TrackTest::MakeSpline(scene, TrackTest::Straight(9.9f, 3.3f));
    none.BlockPrefab = Engine::MakeTemplate("Block", {});
    scene.Step(1.0f / 60);
    EXPECT_TRUE(TrackTest::FindAll(shortHolder, "Block").empty());
}

TEST_F(RoadsideObjectsTest, RingsOfCoinsAndCones) {
    Engine::SceneObject& ring = scene.CreateObject("Ring");
    auto& circle = ring.AddComponent<GamePlay::Track::CircleOfCoinsController>();
    // Cones are added to the same ring as the coins, so both counts must be 20.
    circle.UseCones = true;
    scene.Step(1.0f / 60);
    const auto coins = TrackTest::FindAll(ring, "Coin");
    ASSERT_EQ(coins.size(), 20u);
    // 360 degrees shared by 20 coins.
    EXPECT_FLOAT_EQ(circle.deltaAngle, 18);
    // Angles start on +x and turn towards +z: coin 0 is at 0 degrees, coin 5 at 90, and cone 10 at
    // 180, on -x. Coins float at 0.5 while cones stand on the ground.
    EXPECT_NEAR(glm::distance(coins[0]->GetTransform().LocalPosition(), glm::vec3(23.4f, 0.5f, 0)), 0, 1e-4);
    EXPECT_NEAR(glm::distance(coins[5]->GetTransform().LocalPosition(), glm::vec3(0, 0.5f, 23.4f)), 0, 1e-4);
    const auto cones = TrackTest::FindAll(ring, "Cone");
    ASSERT_EQ(cones.size(), 20u);
    EXPECT_NEAR(glm::distance(cones[10]->GetTransform().LocalPosition(), glm::vec3(-23.4f, 0, 0)), 0, 1e-4);

    Engine::SceneObject& empty = scene.CreateObject("Empty");
    // A zero count has no valid step angle, and the ring must simply stay empty.
    empty.AddComponent<GamePlay::Track::CircleOfCoinsController>().coinsCount = 0;
    scene.Step(1.0f / 60);
    EXPECT_TRUE(TrackTest::FindAll(empty, "Coin").empty());
}

TEST_F(RoadsideObjectsTest, LoopColliderByRoadWidth) {
    const struct {
        int race;
        bool wide;
    } cases[] = {{21, false}, {19, true}, {1, true}};
    for (const auto& c : cases) {
        // The width has to be set before the step in which the controller chooses its collider.
        Race(c.race);
        Engine::SceneObject& loop = scene.CreateObject("Loop", &track.GetSceneObject());
        auto& colliders = loop.AddComponent<GamePlay::Track::LoopColliderController>();
        colliders.ColliderSingle = &scene.CreateObject("Single", &loop);
        colliders.ColliderMultiplayer = &scene.CreateObject("Wide", &loop);
        scene.Step(1.0f / 60);
        // Exactly one of the two colliders is left active for a given width.
        EXPECT_EQ(colliders.ColliderSingle->ActiveSelf(), !c.wide) << c.race;
        EXPECT_EQ(colliders.ColliderMultiplayer->ActiveSelf(), c.wide) << c.race;
    }
}

TEST_F(RoadsideObjectsTest, BonusBordersStartAtTheRoadEdge) {
    Race(10);  // 26 wide
    Engine::SceneObject& part = scene.CreateObject("Bonus", &track.GetSceneObject());
    auto& borders = part.AddComponent<GamePlay::Track::BonusPartBordersController>();
    Engine::SceneObject& left = scene.CreateObject("Left", &part);
    // The left block starts 20 wide and the right one keeps its default scale, yet both must end
    // at 7: the width is set outright and not scaled from the old value. The length of 5 along z
    // must not change.
    left.GetTransform().SetLocalScale({20, 1, 5});
    left.GetTransform().SetPosition({-15, 0, 40});
    Engine::SceneObject& right = scene.CreateObject("Right", &part);
    right.GetTransform().SetPosition({15, 0, 40});
    borders.BorderBlocks = {&left, &right};
    scene.Step(1.0f / 60);
    // Each block keeps 20 - 13 = 7 and sits between |x| = 13 and 20.
    EXPECT_NEAR(left.GetTransform().Position().x, -16.5f, 1e-5);
    EXPECT_NEAR(right.GetTransform().Position().x, 16.5f, 1e-5);
    EXPECT_FLOAT_EQ(left.GetTransform().LocalScale().x, 7);
    EXPECT_FLOAT_EQ(right.GetTransform().LocalScale().x, 7);
    EXPECT_FLOAT_EQ(left.GetTransform().LocalScale().z, 5);
}

TEST_F(RoadsideObjectsTest, CityBackdropSitsBelowTheFinishInTheSkyColour) {
    track.TrackMap()->FinishPartPrefab_Platform = TrackTest::FinishPart(TrackTest::Straight(40));
    Race(3);
    // Given by hand after Race, so this is the colour the city reads in Init.
    world.colors->CurrentBackgroundColor = {0.2f, 0.4f, 0.8f, 1};
    auto& city = scene.CreateObject("City").AddComponent<GamePlay::Track::CityLandscapeController>();
    city.Track = &track;
    city.Init();
    // The city lies 350 below the finish and 80 back along z. Its fog runs from 250 under that
    // point to 300 above it, so the fog ends 50 below the finish.
    const glm::vec3 expected = track.finishPos() - glm::vec3(0, 350, 80);
    EXPECT_EQ(city.GetTransform().Position(), expected);
    EXPECT_FLOAT_EQ(city._VerticalFogMin, expected.y - 250);
    EXPECT_FLOAT_EQ(city._VerticalFogMax, expected.y + 300);
    EXPECT_EQ(city._VerticalFogColor, world.colors->CurrentBackgroundColor);
    EXPECT_NEAR(track.finishPos().y, -0.01f, 1e-6);
    // Every building is a shade between white and the sky, so each block of races has a city of its own
    // colour.
    for (const Engine::SceneObject* child : city.GetSceneObject().Children()) {
        // The tint is read before the name is checked, so each child of the city needs a renderer.
        const glm::vec4 tint = child->GetComponent<Engine::MeshRenderer>()->Color();
        if (child->Name() == "Buildings") {
            // With red 0.2 and blue 0.8 in the sky, a halfway blend with white gives 0.6 and 0.9,
            // so blue stays the larger.
            EXPECT_LT(tint.x, tint.z) << "bluer than white, as the sky is";
        }
    }
}

TEST_F(RoadsideObjectsTest, EachRaceHasItsOwnCityBuiltOnlyWhenFramesAreDrawn) {
    track.TrackMap()->FinishPartPrefab_Platform = TrackTest::FinishPart(TrackTest::Straight(40));
    auto& city = scene.CreateObject("City").AddComponent<GamePlay::Track::CityLandscapeController>();
    city.Track = &track;
    // Looks the mesh up afresh on each call and returns the pointer, so comparing two results
    // tells whether it is the same mesh and not merely an equal one.
    const auto buildings = [&] {
        return city.GetSceneObject().Find("Buildings")->GetComponent<Engine::MeshFilter>()->mesh;
    };
    Race(3);
    city.Init();
    EXPECT_FALSE(city.BuiltSeed()) << "a headless race never sees the city";
    EXPECT_TRUE(buildings()->Empty());

    scene.SetDrawn(true);
    city.Init();
    ASSERT_TRUE(city.BuiltSeed());
    // Copied, because a later Init replaces the stored seed.
    const uint32_t third = *city.BuiltSeed();
    const auto built = buildings();
    EXPECT_FALSE(built->Empty());
    Race(3);
    city.Init();
    // Same pointer, so the city was not rebuilt.
    EXPECT_EQ(buildings(), built) << "playing a race again keeps its city";
    Race(4);
    city.Init();
    EXPECT_NE(*city.BuiltSeed(), third);
    // The old mesh is still held here. Had race 4 rewritten it in place, both sides would be equal
    // and this would fail.
    EXPECT_NE(buildings()->positions, built->positions);
}

}  // namespace
