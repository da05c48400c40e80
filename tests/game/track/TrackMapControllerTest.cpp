/*
 * Checks which part templates make up a race's track, without building any geometry. Each
 * difficulty pool is filled with templates named by a letter and an index, so a chosen chain can
 * be compared as a plain list of names. The cases cover the fixed early races, the computed chains
 * from race 21, the three bonus modes, test mode, missing templates and the choice of finish.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/core/ABTesting.h"
#include "game/track/TrackMapController.h"
#include "support/game/FakePlatform.h"

using GamePlay::Track::BonusTrackMode;
using GamePlay::Track::PartType;
using GamePlay::Track::TrackMapController;

namespace {

// Pools of named templates ("E3" = easy id 3) so a chain reads as a list of names.
std::vector<Engine::TemplateRef> Pool(const std::string& prefix, int size) {
    std::vector<Engine::TemplateRef> pool;
    for (int i = 0; i < size; ++i) {
        pool.push_back(Engine::MakeTemplate(prefix + std::to_string(i), {}));
    }
    return pool;
}

// Pool sizes matter here: computed ids wrap at the size of their pool, so changing a size changes
// the expected names in the tables below.
class TrackMapControllerTest : public ::testing::Test {
protected:
    TrackMapControllerTest() : map(scene.CreateObject("Track").AddComponent<TrackMapController>()) {
        map.SuperEasyParts = Pool("S", 9);
        map.EasyParts = Pool("E", 7);
        map.MediumParts = Pool("M", 9);
        map.HardParts = Pool("H", 8);
        map.BonusPlatformLevels = Pool("P", 5);
        map.BonusLongLevels = Pool("L", 6);
    }

    std::vector<std::string> Chain(int race) const {
        std::vector<std::string> names;
        for (const Engine::TemplateRef& part : map.GetTrackParts(race)) {
            // An empty reference becomes a visible name, so a missing template shows up in the
            // comparison instead of being dereferenced.
            names.push_back(part ? part->name : "(none)");
        }
        return names;
    }

    TestSupport::FakePlatform platform;
    Engine::Scene scene;
    TrackMapController& map;
};

using Names = std::vector<std::string>;

// These ids come straight from a table, with no wrapping. The pools have to be large enough for
// the highest id used, such as S8 or M8.
TEST_F(TrackMapControllerTest, BeginnerRacesFollowTheHandWrittenMap) {
    const struct {
        int race;
        Names chain;
    } cases[] = {
        {1, {"S0"}},        {2, {"S1"}},        {4, {"S3"}},        {6, {"S4"}},        {8, {"S6", "S4"}},
        {9, {"S7", "S8"}},  {11, {"E3"}},       {12, {"E4", "E5"}}, {13, {"M0", "M2"}}, {14, {"M6", "M1"}},
        {16, {"M7", "M8"}}, {17, {"M3", "H1"}}, {18, {"H2", "M5"}}, {19, {"M0", "M6"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Chain(c.race), c.chain) << "race " << c.race;
    }
}

// An id is the race plus the part's position plus 0 for easy, 1 for medium or 2 for hard, modulo
// the pool size. Race 23 with four parts gives 23 + 0 + 2 = 25 mod 8 = H1, 24 mod 7 = E3, 27 mod 8
// = H3 and 26 mod 7 = E5.
TEST_F(TrackMapControllerTest, GeneratedTracksFromRace21) {
    const struct {
        int race;
        bool fourParts;
        Names chain;
    } cases[] = {
        // (21 + 0 + 1) mod 9, (21 + 1 + 0) mod 7, (21 + 2 + 2) mod 8.
        {21, false, {"M4", "E1", "H1"}},
        {22, false, {"H0", "H1", "M7"}},
        {24, false, {"M7", "H3", "M0"}},
        // The fourth part takes the second part's difficulty.
        {22, true, {"H0", "H1", "M7", "H3"}},
        {23, true, {"H1", "E3", "H3", "E5"}},
    };
    for (const auto& c : cases) {
        // The switch is static and not part of the map, so it is set for every case before the
        // chain is asked for.
        Core::ABTesting::LVL_20_TRACK_LENGTH_4_PARTS = c.fourParts;
        EXPECT_EQ(Chain(c.race), c.chain) << "race " << c.race << (c.fourParts ? " (4 parts)" : "");
    }
}

// Multiples of 15 draw from the platform pool and count separately from the long tracks. Race 20
// is the third long bonus race and so starts at L2; race 35 is the fifth and runs L4, L5, then
// wraps to L0. Race 75 is the fifth platform race and wraps from P4 to P0.
TEST_F(TrackMapControllerTest, MixedBonusTracks) {
    map.bonusTrackMode = BonusTrackMode::MIXED;
    const struct {
        int race;
        Names chain;
    } cases[] = {
        {5, {"L0"}},
        {10, {"L1", "L2"}},
        {15, {"P0"}},
        {20, {"L2", "L3", "L4"}},
        {25, {"L3", "L4", "L5"}},
        {30, {"P1"}},
        {35, {"L4", "L5", "L0"}},
        {40, {"L5", "L0"}},
        {45, {"P2"}},
        {50, {"L0", "L1"}},
        {55, {"L1", "L2"}},
        {60, {"P3", "P4"}},
        {75, {"P4", "P0"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Chain(c.race), c.chain) << "race " << c.race;
    }
}

// In these modes a second part lies two ids after the first instead of next to it: L0 is followed
// by L2.
TEST_F(TrackMapControllerTest, LongAndPlatformBonusModes) {
    map.bonusTrackMode = BonusTrackMode::LONG_TRACK;
    EXPECT_EQ(Chain(5), (Names{"L0", "L2"}));
    EXPECT_EQ(Chain(25).size(), 3u);
    EXPECT_EQ(Chain(45).size(), 2u);

    map.bonusTrackMode = BonusTrackMode::PLATFORM;
    // With four platforms the wrap shows at race 25: it is the fifth bonus race, index 4 mod 4 =
    // 0, so it starts again at P0. Race 20 still takes P3.
    map.BonusPlatformLevels = Pool("P", 4);
    EXPECT_EQ(Chain(5), (Names{"P0"}));
    EXPECT_EQ(Chain(20), (Names{"P3"}));
    EXPECT_EQ(Chain(25), (Names{"P0", "P2"}));
    EXPECT_EQ(Chain(40).size(), 2u);
    EXPECT_EQ(Chain(45).size(), 1u);
}

TEST_F(TrackMapControllerTest, TestModeAlwaysReturnsItsChain) {
    map.isTestMode = true;
    map.TestTrackConfig = Pool("T", 2);
    // The races fall under different rules (early, long bonus, platform bonus, computed), and test
    // mode must win over each of them.
    for (int race : {1, 5, 15, 21, 60}) {
        EXPECT_EQ(Chain(race), (Names{"T0", "T1"})) << "race " << race;
    }
}

TEST_F(TrackMapControllerTest, AnIdOutsideItsPoolNamesNoTemplate) {
    // Race 3 asks for a super-easy id beyond a pool of two. The chain keeps its slot with an empty
    // reference, so callers have to check parts before using them.
    map.SuperEasyParts = Pool("S", 2);
    EXPECT_EQ(Chain(3), (Names{"(none)"}));
    EXPECT_EQ(map.GetPrefab(PartType::HARD, -1), nullptr);
}

TEST_F(TrackMapControllerTest, PlatformBonusRuleAndFinishChoice) {
    for (int race : {15, 30, 45, 60}) {
        EXPECT_TRUE(TrackMapController::IsPlatformBonusTrack(race)) << race;
    }
    for (int race : {5, 10, 20, 25, 35, 40}) {
        EXPECT_FALSE(TrackMapController::IsPlatformBonusTrack(race)) << race;
    }
    map.FinishPartPrefab_Jump = Engine::MakeTemplate("Jump", {});
    map.FinishPartPrefab_Platform = Engine::MakeTemplate("Platform", {});
    // The switch is read when the finish is asked for: the same map answers differently after it
    // changes.
    Core::ABTesting::END_LEVEL_JUMP = true;
    EXPECT_EQ(map.GetFinishPart()->name, "Jump");
    Core::ABTesting::END_LEVEL_JUMP = false;
    EXPECT_EQ(map.GetFinishPart()->name, "Platform");
}

}  // namespace
