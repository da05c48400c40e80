#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "game/core/LaunchOptions.h"
#include "game/scenes/CarPoseRecorder.h"
#include "support/game/AutopilotRace.h"
#include "support/game/FakePlatform.h"

namespace {

struct Case {
    int race;
    bool jumpFinish;
    const char* poseHash;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << "race " << c.race << (c.jumpFinish ? " with the jump finish" : "");
}

struct RecordedRace {
    std::string poseHash;
    int64_t stepsWithCars = 0;
    nlohmann::json report;
};

// One seeded race from a fresh platform, every car's pose hashed at every physics step.
RecordedRace PlayRecorded(const Case& c) {
    TestSupport::FakePlatform platform;
    TestSupport::AutopilotRace game;
    if (c.jumpFinish) {
        game.Launch().cohort = "none";
        EXPECT_FALSE(game.Launch().overrides.Add("END_LEVEL_JUMP=true"));
    }
    const auto& poses = game.GetScene().Extension<Scenes::CarPoseRecorder>();
    RecordedRace recorded;
    recorded.report = game.Play(c.race);
    recorded.report.erase("wallMs");
    recorded.poseHash = poses.Hash().Hex();
    recorded.stepsWithCars = poses.StepsWithCars();
    return recorded;
}

class DeterminismTest : public ::testing::TestWithParam<Case> {};

// Whatever one race leaves behind in the process (a static, a cache, a counter) must not change the
// next. The recorded hash pins the simulation itself: if a change is meant to alter how the cars move,
// the failure shows the new value.
TEST_P(DeterminismTest, ASeededRacePlayedTwiceMovesEveryCarAlike) {
    const RecordedRace first = PlayRecorded(GetParam());
    const RecordedRace second = PlayRecorded(GetParam());
    EXPECT_EQ(first.poseHash, second.poseHash);
    EXPECT_EQ(first.report, second.report);
    EXPECT_EQ(first.poseHash, GetParam().poseHash);
    EXPECT_GT(first.stepsWithCars, 60 * 20);
}

// A lone car, a duel, a race of three with the opponents' random tuning, and a jump finish.
INSTANTIATE_TEST_SUITE_P(
    Races, DeterminismTest,
    ::testing::Values(Case{2, false, "55f8dbc3def09906"}, Case{4, false, "5b47ece5b4888a82"},
                      Case{12, false, "d6fb7b850220ca94"}, Case{6, true, "38343c14ccffa459"}),
    [](const ::testing::TestParamInfo<Case>& info) {
        return "Race" + std::to_string(info.param.race) + (info.param.jumpFinish ? "JumpFinish" : "");
    });

}  // namespace
