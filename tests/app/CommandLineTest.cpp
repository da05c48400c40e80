/*
 * Checks the command line at two levels. Most tests call the parser in-process and look at the
 * request or the refusal message; the last one starts the real program to see the exit code and
 * the error output. The tables of refusals pair arguments with the beginning of the expected
 * message, so a row may leave out the tail. Two further tests hold the README and the help text to
 * the option table.
 */
#include "CommandLine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CommandLineHelp.h"
#include "CommandLineOptions.h"
#include "ProgramRun.h"
#include "game/core/Constants.h"
#include "support/TempDir.h"

namespace {

using Args = std::vector<std::string>;

// A command line and the start of the message that refuses it.
struct Refusal {
    Args args;
    std::string message;
};

// Hands the message out only when asked for, and overwrites *error on success as well, so one
// string can serve several calls in a test.
std::optional<CommandLine> Parse(const Args& args, std::string* error = nullptr) {
    std::string message;
    auto line = ParseCommandLine(args, message);
    if (error) {
        *error = message;
    }
    return line;
}

TEST(CommandLineTest, ValuesAtTheLimitsAreTaken) {
    std::string error;
    // Both ends of several ranges are tried, to catch a < written for a <=. The seed is 2^32 - 1,
    // the largest 32-bit unsigned value, which a parser going through a signed int would lose.
    const auto line = Parse({"--races", "1-100000", "--race", "100000", "--dump-track", "100000", "--size",
                             "16x8192", "--seed", "4294967295"},
                            &error);
    ASSERT_TRUE(line) << error;
    EXPECT_EQ(line->request.races, std::make_pair(1, 100000));
    EXPECT_EQ(line->request.race, 100000);
    EXPECT_EQ(line->request.dumpTrack, 100000);
    EXPECT_EQ(line->request.size, std::make_pair(16, 8192));
    EXPECT_EQ(line->request.seed, 4294967295u);
    const auto screenshot = Parse({"--screenshot", "f.png", "--at", "3600"}, &error);
    ASSERT_TRUE(screenshot) << error;
    EXPECT_EQ(screenshot->request.screenshotAt, 3600.0f);
    // A request nobody has filled in: the scale must be empty rather than hold a default number,
    // so that "not given" stays distinct from "auto".
    const Scenes::LaunchRequest request = {};
    EXPECT_FALSE(request.renderScale) << "unset: dynamic in a window, 1 for a screenshot";
    const std::pair<const char*, float> scales[] = {
        {"0.25", 0.25f}, {"1", 1.0f}, {"auto", Scenes::LaunchRequest::AUTO_RENDER_SCALE}};
    for (const auto& [text, scale] : scales) {
        const auto scaled = Parse({"--render-scale", text}, &error);
        ASSERT_TRUE(scaled) << error;
        EXPECT_EQ(scaled->request.renderScale, scale) << text;
    }
}

// Each line is refused with exit code 2 and a message that names the option at fault.
TEST(CommandLineTest, BadValuesAreRefusedNamingTheOption) {
    // The rows cover different ways to fail. 2147483647 fits a 32-bit int and 1e30 fits a float,
    // so just the range check can stop them. "nan" compares false with both bounds, so it would
    // slip through a test of the form "below the minimum or above the maximum". Later rows hold a
    // missing value, an unknown option and options that need or exclude one another.
    const Refusal cases[] = {
        {{"--races", "2147483647-2147483647"}, "--races: expects A-B with 1 <= A <= B <= 100000"},
        {{"--races", "1-100001"}, "--races: expects A-B"},
        {{"--races", "0-3"}, "--races: expects A-B"},
        {{"--races", "5-3"}, "--races: expects A-B"},
        {{"--races", "5"}, "--races: expects A-B"},
        {{"--race", "2147483647"}, "--race: \"2147483647\" is not a whole number from 1 to 100000"},
        {{"--race", "0"}, "--race: \"0\" is not a whole number from 1 to 100000"},
        {{"--dump-track", "100001"}, "--dump-track: \"100001\" is not a whole number from 1 to 100000"},
        {{"--screenshot", "f.png", "--at", "1e30"},
         "--at: \"1e30\" is not a number of seconds from 0 to 3600"},
        {{"--screenshot", "f.png", "--at", "3600.5"}, "--at: \"3600.5\" is not a number"},
        {{"--screenshot", "f.png", "--at", "nan"}, "--at: \"nan\" is not a number"},
        {{"--screenshot", "f.png", "--at", "-1"}, "--at: \"-1\" is not a number"},
        {{"--frames", "-1"}, "--frames: \"-1\" is not a whole number of at least 0"},
        {{"--render-scale", "0.2"}, "--render-scale: expects `auto` or a scale from 0.25 to 1, got \"0.2\""},
        {{"--render-scale", "1.01"}, "--render-scale: expects `auto`"},
        {{"--render-scale", "nan"}, "--render-scale: expects `auto`"},
        {{"--render-scale", "0"}, "--render-scale: expects `auto`"},
        {{"--size", "15x100"}, "--size: expects WxH with 16 to 8192 pixels each"},
        {{"--set", "NOPE=1"}, "--set: unknown tunable \"NOPE\""},
        {{"--set", "COINS_SIZE=big"}, "--set: COINS_SIZE: \"big\" is not a number"},
        {{"--frames"}, "--frames needs a value (N)"},
        {{"--fast"}, "unknown option \"--fast\" (see --help)"},
        {{"--screenshot", "f.png"}, "--screenshot needs --at SECONDS"},
        {{"--script", "s.txt", "--monkey", "5"}, "--script"},
        {{"--record-audio", "/dev/null", "--headless"}, "--record-audio records a rendered run"},
        {{"--record-audio", "/dev/null", "--races", "1-2"}, "--record-audio records a rendered run"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Parse(c.args, &error)) << c.args[0];
        // rfind with position 0 can match just at the start, which makes this a prefix test:
        // "--races: expects A-B" accepts the longer message too.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << "got: " << error;
    }
}

// The sets are checked and carried to the run in order; only the run writes them into the tunables.
TEST(CommandLineTest, CheckingASetLeavesTheTunablesAlone) {
    // The tunables are shared by the whole process, so an earlier test could have changed them;
    // the two values checked at the end are those after a reset.
    Core::Constants::Reset();
    const auto line = Parse({"--set", "AUTO_RESPAWN=true", "--set", "MAX_OPPONENTS_COUNT=1"});
    ASSERT_TRUE(line);
    EXPECT_EQ(line->request.sets, (Args{"AUTO_RESPAWN=true", "MAX_OPPONENTS_COUNT=1"}));
    // The arguments ask for true and 1, so a parser that wrote them early would fail here, where
    // false and 5 are expected.
    EXPECT_FALSE(Core::Constants::AUTO_RESPAWN);
    EXPECT_EQ(Core::Constants::MAX_OPPONENTS_COUNT, 5);
}

// The README's table is written from the option table; when this fails, paste the expected table there.
TEST(CommandLineTest, TheReadmeListsEveryOptionAsTheTableDoes) {
    std::ifstream readme(DRIFT_README);
    ASSERT_TRUE(readme) << DRIFT_README;
    std::string table;
    bool inSection = false;
    // Gathers the lines starting with "|" between the "## Command line" heading and the next "## "
    // one. A "### " heading does not end the section, since its third character is not a space.
    // getline strips the newline, so it is put back for the comparison.
    for (std::string line; std::getline(readme, line);) {
        if (line.rfind("## ", 0) == 0) {
            inSection = line == "## Command line";
        } else if (inSection && line.rfind("|", 0) == 0) {
            table += line + "\n";
        }
    }
    EXPECT_EQ(table, CommandLineHelp::MarkdownTable()) << "expected table:\n"
                                                       << CommandLineHelp::MarkdownTable();
}

TEST(CommandLineTest, HelpNamesEveryOptionWithinOneHundredColumns) {
    const std::string usage = CommandLineHelp::Usage();
    for (const CommandLineOption& option : CommandLineOptions::All()) {
        // The newline and two spaces tie the name to the start of an indented line, so a mention
        // in the middle of another option's description does not count.
        EXPECT_NE(usage.find("\n  " + option.name), std::string::npos) << option.name;
    }
    std::istringstream lines(usage);
    for (std::string line; std::getline(lines, line);) {
        // size() counts bytes, which equals columns as long as the help text is plain ASCII.
        EXPECT_LE(line.size(), 100u) << line;
    }
}

// Files that cannot be used stop the run before it starts, as a log in a missing folder always did.
TEST(CommandLineTest, UnusableFilesExitWithCodeTwo) {
    // The one folder serves twice: as the data directory of every run, and as a path that exists
    // but is no file.
    TestSupport::TempDir dir;
    const std::string folder = dir.Path().string();
    // /dev/full can be opened but fails each write with "No space left on device", so it reaches
    // the write check that a missing folder never gets to. The last two rows are plain bad values,
    // which must leave the program with the same code and the "drift: " prefix.
    const Refusal cases[] = {
        {{"--log", "/nonexistent/x"}, "drift: --log: cannot open /nonexistent/x for writing"},
        {{"--log", "/dev/full"}, "drift: --log: cannot write to /dev/full: No space left on device"},
        {{"--log", folder}, "drift: --log: cannot open " + folder + " for writing"},
        {{"--haptics-log", "/nonexistent/x"}, "drift: --haptics-log: cannot open /nonexistent/x for writing"},
        {{"--haptics-log", "/dev/full"}, "drift: --haptics-log: cannot write to /dev/full"},
        {{"--script", folder}, "drift: --script: " + folder + " is a directory, not a file"},
        {{"--script", "/nonexistent/s.txt"}, "drift: --script: cannot read /nonexistent/s.txt"},
        {{"--screenshot", (dir.Path() / "f.png").string(), "--at", "1e30"}, "drift: --at: \"1e30\""},
        {{"--races", "2147483647-2147483647"}, "drift: --races: expects A-B"},
    };
    for (const auto& c : cases) {
        // Headless and one frame long, so a row that is wrongly accepted ends quickly and fails on
        // its exit code.
        Args args = {"--headless", "--frames", "1", "--data-dir", folder};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto run = TestSupport::ProgramRun::Of(args);
        EXPECT_EQ(run.exitCode, 2) << c.message;
        EXPECT_EQ(run.err.rfind(c.message, 0), 0u) << "got: " << run.err;
    }
}

}  // namespace
