/*
 * Checks the finish that a car jumps to: boost lanes with multipliers, a row of reward blocks and
 * a wall of loose cubes on the last block. Most tests load the real track part and let one frame
 * pass, then compare what the controllers built with lengths worked out by hand. Others call the
 * entry and payout handlers directly, to pin what happens once and what must wait. The lane tests
 * need no track data and make bare ramps in a scene of their own.
 */
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/scene/Collider.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/PhysicsScene.h"
#include "engine/scene/Rigidbody.h"
#include "engine/scene/TextLabel.h"
#include "game/core/AssetPaths.h"
#include "game/core/Managers.h"
#include "game/score/ScoreManager.h"
#include "game/track/FinishPartController.h"
#include "game/track/content/TrackLayers.h"
#include "game/track/content/TrackPartLibrary.h"
#include "game/track/content/TrackPartTemplates.h"
#include "game/track/objects/FinishBonusWall.h"
#include "game/track/objects/FinishBoostBlock.h"
#include "game/track/objects/FinishBoostRamp.h"
#include "game/track/objects/FinishScaleBlockController.h"
#include "game/track/objects/FinishScaleController.h"
#include "support/game/FakePlatform.h"

using namespace GamePlay::TrackObjects;

namespace {

using Engine::SceneObject;

// The shipped jump-finish part, instantiated and past its first frame, so its controllers have built
// the lanes, the score row and the wall.
class JumpFinishPartTest : public ::testing::Test {
protected:
    // The layers are registered before the part and its colliders exist. The ASSERT checks guard
    // the pointers used after them: a fatal failure here keeps the test body from running.
    void SetUp() override {
        GamePlay::Track::Content::TrackLayers::Register(scene.Extension<Engine::PhysicsScene>());
        ASSERT_TRUE(library.LoadDirectory(Core::AssetPaths::Get("tracks")));
        ASSERT_NE(library.FinishJump(), nullptr);
        root = &scene.Instantiate(
            GamePlay::Track::Content::TrackPartTemplates::Make(*library.FinishJump(), prefabs));
        scene.Step(1.0f / 60);
        scale = root->GetComponentInChildren<FinishScaleController>();
        ASSERT_NE(scale, nullptr);
        // Gathered after the step, because the controllers create the row during the first frame.
        blocks = root->GetComponentsInChildren<FinishScaleBlockController>();
    }

    // Looks a block up by its id, so tests do not depend on the order in which the hierarchy is
    // searched. A missing id is recorded as a failure and the first block is returned to satisfy
    // the reference, so blocks must not be empty.
    FinishScaleBlockController& Block(int id) {
        for (FinishScaleBlockController* b : blocks) {
            if (b->id == id) {
                return *b;
            }
        }
        ADD_FAILURE() << "no block " << id;
        return *blocks.front();
    }

    TestSupport::FakePlatform platform;
    Engine::Scene scene;
    GamePlay::Track::Content::TrackPartLibrary library;
    std::shared_ptr<const GamePlay::Track::Content::TrackPrefabs> prefabs =
        std::make_shared<const GamePlay::Track::Content::TrackPrefabs>(
            GamePlay::Track::Content::TrackPrefabs::Make());
    // These pointers refer to objects owned by the scene and are valid only while it keeps them.
    SceneObject* root = nullptr;
    FinishScaleController* scale = nullptr;
    std::vector<FinishScaleBlockController*> blocks;
};

TEST_F(JumpFinishPartTest, SixteenBlocksRiseInRewardAndTileTheRowFrom101) {
    ASSERT_EQ(blocks.size(), 16u);
    EXPECT_EQ(scale->blocksCount, 16);
    // nearEdge walks along the row: fifteen blocks of 25 and a last one of 37.5 take it from 101
    // to 101 + 375 + 37.5 = 513.5.
    float nearEdge = 101;
    for (int id = 0; id < 16; ++id) {
        SCOPED_TRACE(id);
        FinishScaleBlockController& block = Block(id);
        const bool last = id == 15;
        const float length = last ? 37.5f : 25.0f;
        // Rewards climb by 200 from 200 to 3000 at id 14; the last block breaks the pattern with
        // 5000.
        EXPECT_EQ(block.blockReward, last ? 5000 : 200 * (id + 1));
        // Blocks are placed by their centres, so block 0 lies at 101 + 12.5 = 113.5 and block 15
        // at 476 + 18.75 = 494.75.
        EXPECT_FLOAT_EQ(block.GetTransform().LocalPosition().z, nearEdge + length * 0.5f);
        // The visible block is 1 shorter than its slot and the trigger 5 shorter, so a slot of 25
        // shows 24 and reacts over 20. This leaves a gap between neighbouring triggers.
        EXPECT_FLOAT_EQ(block.Block->GetTransform().LocalScale().z, length - 1);
        EXPECT_FLOAT_EQ(block.GetComponent<Engine::BoxCollider>()->Size().z, length - 5);
        EXPECT_TRUE(block.GetSceneObject().CompareTag("scale_block"));
        nearEdge += length;
    }
    EXPECT_FLOAT_EQ(nearEdge, 513.5f);
    EXPECT_EQ(Block(0).RewardLabel->text, "200");
    EXPECT_EQ(Block(14).RewardLabel->text, "3000");
}

TEST_F(JumpFinishPartTest, PlatformRunsUnderTheRowAndBordersReachBackToTheLanes) {
    // The row's 412.5 plus 1 gives 413.5. With its near edge at 101 the platform's centre must lie
    // at 307.75.
    const float length = 37.5f + 25.0f * 15 + 1;
    const Engine::Transform& platform = scale->Platform->GetTransform();
    EXPECT_EQ(platform.LocalScale(), glm::vec3(30, 1, length));
    EXPECT_FLOAT_EQ(platform.LocalPosition().z - length * 0.5f, 101.0f);
    const Engine::Transform& borders = scale->SideBorders->GetTransform();
    EXPECT_FLOAT_EQ(borders.LocalScale().z, length + 89.7f);
    // The extra 89.7 of border must all lie on the near side, so that the border begins where the
    // lanes do.
    EXPECT_NEAR(borders.LocalPosition().z - borders.LocalScale().z * 0.5f, FinishBoostRamp::LANE_Z, 1e-3f);
}

TEST_F(JumpFinishPartTest, BonusWallStandsAtTheLastBlocksNearEdge) {
    FinishBonusWall* wall = scale->BonusWall.Get();
    ASSERT_NE(wall, nullptr);
    // 101 + 15 * 25 = 476, the near edge of block 15.
    EXPECT_FLOAT_EQ(wall->GetTransform().LocalPosition().z, 476.0f);
    EXPECT_FLOAT_EQ(wall->scaleBlockLength, 37.5f);
    // Cubes of 2 by 2 with centres from x = -12 to 12 and y = 1 to 13 make 13 columns and 7 rows,
    // 91 in all.
    ASSERT_EQ(wall->BlockRbs.size(), 91u);
    EXPECT_EQ(wall->BlockRbs.front()->GetTransform().LocalPosition(), glm::vec3(-12, 1, 0));
    EXPECT_EQ(wall->BlockRbs.back()->GetTransform().LocalPosition(), glm::vec3(12, 13, 0));
    EXPECT_EQ(wall->BlockRbs.front()->GetTransform().LocalScale(), glm::vec3(2, 2, 1));
    EXPECT_FLOAT_EQ(wall->BorderTransform->GetTransform().LocalPosition().z, 38.0f);
}

// Only resting on the last block blows the wall away; reaching it only hides the wall's label.
TEST_F(JumpFinishPartTest, TheWallExplodesOnlyForACarRestingOnTheLastBlock) {
    FinishBonusWall& wall = *scale->BonusWall;
    auto* finish = root->GetComponent<GamePlay::Track::FinishPartController>();
    ASSERT_EQ(finish->FinishScale.Get(), scale);
    // Each call advances one frame, so an explosion has a chance to show as speed, and samples the
    // cube in the middle of the list.
    const auto wallMoving = [&] {
        scene.Step(1.0f / 60);
        return glm::length(wall.BlockRbs[45]->Velocity()) > 1.0f;
    };
    // Block 14 is the last but one: resting there must neither move the wall nor hide its label.
    scale->OnScaleBlockEnter(14);
    scale->CleanBonusWallBlocks();
    EXPECT_FALSE(wallMoving());
    EXPECT_TRUE(wall.RewardLabel->ActiveSelf());
    scale->OnScaleBlockEnter(15);
    EXPECT_FALSE(wall.RewardLabel->ActiveSelf());
    // Entering block 15 is not yet resting on it; the cubes move only after CleanBonusWallBlocks
    // is called with that block as the latest one entered.
    EXPECT_FALSE(wallMoving());
    scale->CleanBonusWallBlocks();
    EXPECT_TRUE(wallMoving());
}

TEST_F(JumpFinishPartTest, EveryRampShowsEachMultiplierOnceWhereItsLaneIs) {
    auto* ramp = root->GetComponentInChildren<FinishBoostRamp>();
    ASSERT_NE(ramp, nullptr);
    std::set<std::string> names;
    for (SceneObject* child : ramp->GetSceneObject().Children()) {
        auto* marker = child->GetComponent<FinishBoostBlock>();
        // The ramp has other children besides the markers, so those without the component are
        // passed over.
        if (!marker) {
            continue;
        }
        names.insert(child->Name());
        EXPECT_EQ(child->Name(), "x" + std::to_string(marker->boostScale));
        const float x = child->GetTransform().LocalPosition().x;
        // The marker a player sees and the multiplier the ramp pays must agree, so the ramp is
        // asked at the marker's own x.
        EXPECT_EQ(ramp->GetBoostScale(x), marker->boostScale) << "lane at x = " << x;
    }
    EXPECT_EQ(names, (std::set<std::string>{"x1", "x2", "x3"}));
}

TEST(FinishBoostRampOrder, ChangesFromRampToRamp) {
    // A fixed seed makes the run repeatable. Three lanes allow six orders, so among twelve ramps
    // some must repeat; the test asks only that they are not all alike.
    Engine::Random::Seed(7);
    Engine::Scene scene;
    std::set<std::array<int, 3>> orders;
    for (int i = 0; i < 12; ++i) {
        auto& ramp = scene.CreateObject("Ramp").AddComponent<FinishBoostRamp>();
        ramp.Create();
        orders.insert(ramp.currentOrder);
    }
    EXPECT_GT(orders.size(), 1u);
}

struct LaneCase {
    float x;
    int scale;
};

class FinishBoostRampLanes : public ::testing::TestWithParam<LaneCase> {};

// Lanes 0, 1, 2 hold the markers x3, x1, x2; outside the three lanes the multiplier is 1.
TEST_P(FinishBoostRampLanes, MultiplierOfTheLaneUnderTheCar) {
    Engine::Scene scene;
    auto& ramp = scene.CreateObject("Ramp").AddComponent<FinishBoostRamp>();
    // Each entry is the multiplier less one, so 2, 0, 1 read from left to right as x3, x1, x2.
    ramp.currentOrder = {2, 0, 1};
    EXPECT_EQ(ramp.GetBoostScale(GetParam().x), GetParam().scale) << "x = " << GetParam().x;
}

// Lanes are 9 wide from -13.5 to 13.5, and a border belongs to the lane on its right: -4.51 still
// gives 3, while -4.5 gives 1. Likewise -13.5 is inside the first lane but 13.5 is outside the
// last.
INSTANTIATE_TEST_SUITE_P(Boundaries, FinishBoostRampLanes,
                         ::testing::Values(LaneCase{-13.6f, 1}, LaneCase{-13.5f, 3}, LaneCase{-4.51f, 3},
                                           LaneCase{-4.5f, 1}, LaneCase{4.49f, 1}, LaneCase{4.5f, 2},
                                           LaneCase{13.49f, 2}, LaneCase{13.5f, 1}));

TEST_F(JumpFinishPartTest, ABlockReactsToItsFirstEntryOnly) {
    FinishScaleBlockController& block = Block(3);
    int calls = 0;
    // Replaces the block's callback, so entries are counted here.
    block.OnBlockEnter = [&](int) { calls++; };
    SceneObject& cube = scene.CreateObject("KnockedCube");
    cube.SetLayer(GamePlay::Track::Content::TrackLayers::OBSTACLE);
    block.OnTriggerEnter(cube.AddComponent<Engine::BoxCollider>());
    EXPECT_EQ(calls, 0) << "the wall's loose cubes do not use the block up";
    SceneObject& car = scene.CreateObject("Car");
    auto& collider = car.AddComponent<Engine::BoxCollider>();
    block.OnTriggerEnter(collider);
    const glm::vec4 lit = *block.Block->colorOverride;
    // The handler is called directly, which bypasses the collider it has just disabled; the block
    // itself must ignore the second entry. The colour was saved after the first, so a second
    // change would show.
    block.OnTriggerEnter(collider);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(block.GetComponent<Engine::BoxCollider>()->Enabled());
    EXPECT_EQ(*block.Block->colorOverride, lit);
    EXPECT_NE(lit, block.blockColor);
}

TEST_F(JumpFinishPartTest, TheRestingBlockPaysItsRewardOnceAfterADelay) {
    SceneObject& managers = scene.CreateObject("Managers");
    auto& score = managers.AddComponent<GamePlay::ScoreManager>();
    managers.AddComponent<Core::Managers>();
    FinishScaleBlockController& block = Block(0);
    const float start = score.currentScores;
    // Starts the payout and returns the block's world z, which is compared at the end.
    const float z = block.AnimateBlock();
    const float from = Engine::Time::time();
    bool paidEarly = false;
    while (Engine::Time::time() - from < 3.5f) {
        scene.Step(1.0f / 60);
        // Latches a payment seen within the first 0.55 s. The loop runs on to 3.5 s so that the
        // delayed payment has time to arrive.
        paidEarly |= Engine::Time::time() - from < 0.55f && block.IsRewardPaid();
    }
    EXPECT_FALSE(paidEarly);
    EXPECT_FLOAT_EQ(score.currentScores, start + 200);
    // A direct call after the payout must leave the score at start + 200.
    block.AddBonusReward();
    EXPECT_FLOAT_EQ(score.currentScores, start + 200) << "paid once";
    EXPECT_FLOAT_EQ(z, block.GetTransform().Position().z);
}

}  // namespace
