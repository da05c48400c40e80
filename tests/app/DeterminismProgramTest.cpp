#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "ProgramRun.h"
#include "support/TempDir.h"

namespace {

// The pose hash of a seeded run of the whole program, each from a fresh save.
nlohmann::json PoseHashOfRun(const std::string& races, const std::string& seed) {
    TestSupport::TempDir data;
    const auto run = TestSupport::ProgramRun::Of({"--headless", "--autopilot", "--races", races, "--seed",
                                                  seed, "--pose-hash", "--data-dir", data.Path().string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The hash is the last line, after the races' own.
    std::istringstream lines(run.out);
    std::string last;
    for (std::string line; std::getline(lines, line);) {
        last = line;
    }
    return nlohmann::json::parse(last, nullptr, false);
}

// Two processes lay out memory differently: a result that hangs on addresses, uninitialised values or
// the clock differs between them. The recorded hash pins the simulation itself; if a change is meant to
// alter how the cars move, the failure shows the new value.
TEST(DeterminismProgramTest, TwoRunsOfTheProgramMoveEveryCarAlike) {
    const nlohmann::json first = PoseHashOfRun("1-12", "3");
    const nlohmann::json second = PoseHashOfRun("1-12", "3");
    ASSERT_TRUE(first.is_object() && second.is_object()) << "no pose hash line";
    EXPECT_EQ(first, second);
    EXPECT_EQ(first["poseHash"], "4a8f28d6d53413da");
    EXPECT_GT(first["steps"].get<int>(), 60 * 60);
}

}  // namespace
