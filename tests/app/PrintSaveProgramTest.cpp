#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "ProgramRun.h"
#include "support/TempDir.h"

namespace {

// What a player's save holds after winning the first race is what --print-save shows: the progress and
// every setting, including those added after the first stored format.
TEST(PrintSaveProgramTest, ShowsEverySavedValueAfterARace) {
    TestSupport::TempDir data;
    const auto race = TestSupport::ProgramRun::Of(
        {"--headless", "--autopilot", "--races", "1-1", "--seed", "1", "--data-dir", data.Path().string()});
    ASSERT_EQ(race.exitCode, 0) << race.err;

    const auto print = TestSupport::ProgramRun::Of({"--print-save", "--data-dir", data.Path().string()});
    ASSERT_EQ(print.exitCode, 0) << print.err;
    const nlohmann::json save = nlohmann::json::parse(print.out, nullptr, false);
    ASSERT_TRUE(save.is_object()) << print.out;

    const nlohmann::json expected = {{"cl", 2},  {"ll", 1},   {"ccid", 0}, {"hptc", 1}, {"snd", 1},
                                     {"msc", 1}, {"fps", 60}, {"winw", 0}, {"winh", 0}, {"un", "玩家 1"}};
    for (const auto& [key, value] : expected.items()) {
        EXPECT_EQ(save.value(key, nlohmann::json()), value) << key;
    }
    for (const char* key : {"bs", "cs", "ssens"}) {
        EXPECT_TRUE(save.contains(key)) << key;
    }
    EXPECT_GT(save["bs"].get<int>(), 0);
}

}  // namespace
