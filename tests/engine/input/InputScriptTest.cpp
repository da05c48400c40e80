/*
 * Pins down the touch script format: which lines parse into which commands, the exact error text
 * for bad lines, the play order and the loading from disk. Text goes through InputScript::Parse,
 * or through Load for a file, and a failure gives a false result plus a message in the error
 * string. The line and message tables are the format's reference, so a change of wording or
 * grammar has to be made there too.
 */
#include "engine/input/InputScript.h"

#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace Engine {
namespace {

using Kind = ScriptCommand::Kind;

// Besides the plain forms, the table covers leading spaces, a tab as separator, a trailing comment
// and a carriage return from a Windows line ending. A command with one point has it in both from
// and to, and the finger is 0 unless the line names one.
TEST(InputScriptTest, GoodLinesBecomeCommands) {
    struct Case {
        const char* line;
        Kind kind;
        float at;
        glm::vec2 from;
        glm::vec2 to;
        float duration;
        int finger;
    };
    const Case cases[] = {
        {"at 0 down 10 20", Kind::Down, 0, {10, 20}, {10, 20}, 0, 0},
        {"at 1.5 move 1080 1920", Kind::Move, 1.5f, {1080, 1920}, {1080, 1920}, 0, 0},
        {"  at 2 up 0 0   # lifted", Kind::Up, 2, {0, 0}, {0, 0}, 0, 0},
        {"at 3\ttap 540.5 100", Kind::Tap, 3, {540.5f, 100}, {540.5f, 100}, 0, 0},
        {"at 4 drag 100 200 900 200 0.75", Kind::Drag, 4, {100, 200}, {900, 200}, 0.75f, 0},
        {"at 4 drag 1 2 3 4 0 finger 2", Kind::Drag, 4, {1, 2}, {3, 4}, 0, 2},
        {"at 5 tap 1 2 finger 9\r", Kind::Tap, 5, {1, 2}, {1, 2}, 0, 9},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto script = InputScript::Parse(c.line, "s.txt", &error);
        // Stops the test here on failure, because the lines below dereference the result.
        ASSERT_TRUE(script) << c.line << ": " << error;
        ASSERT_EQ(script->Commands().size(), 1u) << c.line;
        const ScriptCommand& command = script->Commands()[0];
        EXPECT_EQ(command.kind, c.kind) << c.line;
        // Exact comparison works because the fractions in the table, such as 1.5, 540.5 and 0.75,
        // have exact float values.
        EXPECT_EQ(command.at, c.at) << c.line;
        EXPECT_EQ(command.from, c.from) << c.line;
        EXPECT_EQ(command.to, c.to) << c.line;
        EXPECT_EQ(command.duration, c.duration) << c.line;
        EXPECT_EQ(command.finger, c.finger) << c.line;
    }
}

TEST(InputScriptTest, BadLinesNameTheFileTheLineAndTheProblem) {
    struct Case {
        const char* line;
        const char* message;
    };
    // The limits are tried just past their edge: x 1081 fails while the good lines accept 1080
    // 1920, and finger 10 fails while 9 passes. "nan" is listed because common number parsers
    // accept it as a float.
    const Case cases[] = {
        {"tap 1 2", "s.txt:2: expected \"at SECONDS COMMAND ...\", got \"tap\""},
        {"at 1", "s.txt:2: expected \"at SECONDS COMMAND ...\""},
        {"at -1 tap 1 2", "s.txt:2: time \"-1\" is not a number of seconds of at least 0"},
        {"at soon tap 1 2", "s.txt:2: time \"soon\" is not a number of seconds of at least 0"},
        {"at 1 poke 1 2", "s.txt:2: unknown command \"poke\" (down, move, up, tap or drag)"},
        {"at 1 tap 1", "s.txt:2: expected \"tap X Y\" with an optional \"finger N\""},
        {"at 1 tap 1 2 3", "s.txt:2: expected \"tap X Y\" with an optional \"finger N\""},
        {"at 1 drag 1 2 3 4",
         "s.txt:2: expected \"drag X1 Y1 X2 Y2 DURATION\" with an optional \"finger N\""},
        {"at 1 tap 1 y", "s.txt:2: \"y\" is not a number"},
        {"at 1 tap 1 nan", "s.txt:2: \"nan\" is not a number"},
        {"at 1 tap 1081 5", "s.txt:2: point 1081 5 is outside the 1080x1920 screen"},
        {"at 1 drag 1 2 3 -4 1", "s.txt:2: point 3 -4 is outside the 1080x1920 screen"},
        {"at 1 drag 1 2 3 4 -1", "s.txt:2: drag duration \"-1\" is negative"},
        {"at 1 tap 1 2 finger 10", "s.txt:2: finger \"10\" is not a whole number from 0 to 9"},
        {"at 1 tap 1 2 finger 1.5", "s.txt:2: finger \"1.5\" is not a whole number from 0 to 9"},
        {"at 1 tap 1 2 thumb 1", "s.txt:2: expected \"tap X Y\" with an optional \"finger N\""},
    };
    for (const Case& c : cases) {
        std::string error;
        const std::string text = std::string("# first line is fine\n") + c.line + "\nat 9 tap 1 2\n";
        EXPECT_FALSE(InputScript::Parse(text, "s.txt", &error)) << c.line;
        EXPECT_EQ(error, c.message) << c.line;
    }
}

TEST(InputScriptTest, CommandsPlayInTimeOrderAndKeepFileOrderWithinATime) {
    std::string error;
    // The file order is up at 2, down at 1, tap at 2. Sorting by time must be stable, giving down,
    // up, tap; swapping the two commands at time 2 would change the gesture.
    const auto script =
        InputScript::Parse("at 2 up 1 1\n\n# note\nat 1 down 1 1\nat 2 tap 5 5\n", "s", &error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->Commands().size(), 3u);
    EXPECT_EQ(script->Commands()[0].kind, Kind::Down);
    EXPECT_EQ(script->Commands()[0].line, 4);
    EXPECT_EQ(script->Commands()[1].kind, Kind::Up);
    EXPECT_EQ(script->Commands()[2].kind, Kind::Tap);
}

TEST(InputScriptTest, LoadReadsAFileAndReportsOneThatIsMissingOrAFolder) {
    TestSupport::TempDir dir;
    const std::string path = (dir.Path() / "touches.txt").string();
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load opens it.
    std::ofstream(path) << "at 0.5 tap 540 300\n";
    std::string error;
    const auto script = InputScript::Load(path, &error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->Commands().size(), 1u);
    const std::string missing = (dir.Path() / "none.txt").string();
    EXPECT_FALSE(InputScript::Load(missing, &error));
    EXPECT_EQ(error, missing + ": cannot read the touch script");
    // A folder gets its own message, since on some platforms opening one succeeds and only the
    // reading fails.
    EXPECT_FALSE(InputScript::Load(dir.Path().string(), &error));
    EXPECT_EQ(error, dir.Path().string() + ": is a folder, not a touch script");
}

}  // namespace
}  // namespace Engine
