/*
 * Hands the part loader JSON that is valid as text but extreme in content, and hands the part
 * library folders full of odd entries. The first half assembles text with small string helpers,
 * parses it, and passes the value to TrackPartLoader::Parse, so a refusal has to come from the
 * field checks and not from the JSON syntax. The second half builds a folder tree on disk, runs
 * LoadDirectory over it and searches the collected errors. In both halves a false return is not
 * enough: the error must also say where the trouble is.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/track/content/TrackPartLibrary.h"
#include "game/track/content/TrackPartLoader.h"
#include "support/TempDir.h"

namespace GamePlay::Track::Content {
namespace {

namespace fs = std::filesystem;

// Longer errors mean a value was quoted whole.
constexpr size_t MAX_ERROR_LENGTH = 400;

// The argument is pasted in raw, so it can be any JSON value and not just a point. It lands at
// index 1, between fixed points at z 0, 40 and 60, which is why the cases expect road.points[1].
std::string RoadOf(const std::string& secondPoint) {
    return R"({"id": 0, "pool": "EASY", "road": {"points": [[0,0,0],)" + secondPoint +
           R"(,[0,0,40],[0,0,60]]}})";
}

// A depth of 2 gives [[0]].
std::string Nested(int depth) {
    return std::string(depth, '[') + "0" + std::string(depth, ']');
}

// The first number is written before the loop, so a count of 3 gives [1,1,1].
std::string ManyNumbers(int count) {
    std::string numbers = "[1";
    for (int i = 1; i < count; ++i) {
        numbers += ",1";
    }
    return numbers + "]";
}

// Points lie one unit apart on a straight line: a count of 3 gives z 0, 1 and 2.
std::string ManyPoints(int count) {
    std::string points = "[0,0,0]";
    for (int i = 1; i < count; ++i) {
        points += ",[0,0," + std::to_string(i) + "]";
    }
    return R"({"id": 0, "pool": "EASY", "road": {"points": [)" + points + "]}}";
}

// The field is searched for as plain text within the error, so it may hold the path alone or the
// path and the start of the message.
struct HostileCase {
    const char* name;
    std::string json;
    const char* field;
};

TEST(HostilePart, IsRefusedWithAShortMessageNamingTheField) {
    // Ends in a comma with the outer brace still open, so each case using it has to add its
    // objects and close the text.
    const std::string objects =
        R"({"id": 0, "pool": "EASY", "road": {"points": [[0,0,0],[0,0,20],[0,0,40],[0,0,60]]}, )";
    // The limits sit at different levels. 1e39 fits a double but exceeds the largest float, about
    // 3.4e38, so it parses and must be caught before narrowing. 18446744073709551615 is 2^64 - 1,
    // which would turn into -1 if cut down to a signed 32-bit integer.
    const std::vector<HostileCase> cases = {
        {"point far out", RoadOf("[1e5,0,20]"), "road.points[1][0]: 100000"},
        {"point further out", RoadOf("[0,1e7,20]"), "road.points[1][1]"},
        {"point past float", RoadOf("[0,0,1e39]"), "road.points[1][2]"},
        {"point nested deep", RoadOf(Nested(100000)), "road.points[1]: expected [x, y, z]"},
        {"point of a million numbers", RoadOf(ManyNumbers(1000000)), "road.points[1]: expected [x, y, z]"},
        {"point size huge", RoadOf(R"({"position": [0,0,20], "size": 1e30})"), "road.points[1].size"},
        {"point at the largest double", RoadOf("[0,-1.7e308,20]"), "road.points[1][1]: -1.7e+308 is outside"},
        {"too many points", ManyPoints(1001), "road.points: has 1001 points"},
        {"road too long",
         R"({"id": 0, "pool": "EASY", "road": {"points": [[0,0,0],[0,0,20],[9000,0,5000],[0,0,9990],[0,0,10000]]}})",
         "road.points: the road runs"},
        {"decoration size negative",
         objects + R"("objects": [{"kind": "decoration", "position": [0,0,0], "size": [1,-2,1]}]})",
         "objects[0].size[1]"},
        {"decoration colour past one",
         objects +
             R"("objects": [{"kind": "decoration", "position": [0,0,0], "size": [1,1,1], "colour": [2,0,0]}]})",
         "objects[0].colour[0]"},
        {"dance id wrapping",
         objects +
             R"("objects": [{"kind": "character", "position": [0,0,0], "Dance_Id": 18446744073709551615}]})",
         "objects[0].Dance_Id"},
        {"kind of a megabyte", objects + R"("objects": [{"kind": ")" + std::string(1 << 20, 'k') + R"("}]})",
         "objects[0].kind: unknown object kind"},
        {"field name of a megabyte",
         R"({")" + std::string(1 << 20, 'f') +
             R"(": 1, "id": 0, "pool": "EASY", "road": {"points": [[0,0,0],[0,0,20],[0,0,40],[0,0,60]]}})",
         "unknown field"},
    };
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        // The false turns parser exceptions off, so bad text comes back as a discarded value. The
        // assertion below then stops a typing slip in a case from passing as a refusal.
        const nlohmann::json value = nlohmann::json::parse(c.json, nullptr, false);
        ASSERT_FALSE(value.is_discarded());
        EXPECT_FALSE(TrackPartLoader::Parse(value, "hostile.json", error));
        // Failure output is cut to the same limit, or a quoted megabyte would flood the log.
        EXPECT_NE(error.find(c.field), std::string::npos) << error.substr(0, MAX_ERROR_LENGTH);
        EXPECT_LE(error.size(), MAX_ERROR_LENGTH) << error.substr(0, MAX_ERROR_LENGTH);
    }
}

bool HasError(const TrackPartLibrary& library, const std::string& text) {
    for (const std::string& error : library.Errors()) {
        if (error.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(HostilePart, OddEntriesInTheFolderAreNamedWithTheirPath) {
    TestSupport::TempDir dir;
    const fs::path tracks = dir.Path() / "tracks";
    // Creates tracks as well, which the links below need as their parent.
    fs::create_directories(tracks / "folder.json");
    // Points back at its own parent, so a walk that follows folder links would enter the same
    // folder again at each level.
    fs::create_directory_symlink(tracks, tracks / "loop");
    fs::create_symlink(tracks / "missing.json", tracks / "dangling.json");
    // Unlike the dangling link, this one has an existing target, itself, so resolving it fails
    // with an error instead of finding nothing.
    fs::create_symlink(tracks / "self.json", tracks / "self.json");
    TrackPartLibrary library;
    EXPECT_FALSE(library.LoadDirectory(tracks));
    EXPECT_TRUE(HasError(library, (tracks / "folder.json").string() + ": a folder named like a part file"));
    EXPECT_TRUE(HasError(library, (tracks / "dangling.json").string() + ": a link to nothing"));
    EXPECT_TRUE(HasError(library, (tracks / "self.json").string() + ": cannot be read"));
}

TEST(HostilePart, AnUnreadableFolderIsNamedAndTheWalkGoesOn) {
    // Permission bits do not stop root, so the locked folder would be readable and the expected
    // error would not appear.
    if (geteuid() == 0) {
        GTEST_SKIP() << "root reads every folder";
    }
    TestSupport::TempDir dir;
    const fs::path tracks = dir.Path() / "tracks";
    fs::create_directories(tracks / "locked");
    fs::create_directories(tracks / "later");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // library reads it.
    std::ofstream(tracks / "later" / "broken.json") << "{";
    fs::permissions(tracks / "locked", fs::perms::none);
    TrackPartLibrary library;
    EXPECT_FALSE(library.LoadDirectory(tracks));
    // Access is restored before the checks so that a recursive removal of the temporary folder can
    // open it again.
    fs::permissions(tracks / "locked", fs::perms::owner_all);
    EXPECT_TRUE(HasError(library, (tracks / "locked").string() + ": cannot be read"));
    EXPECT_TRUE(HasError(library, (tracks / "later" / "broken.json").string() + ": (file): not valid JSON"));
}

}  // namespace
}  // namespace GamePlay::Track::Content
