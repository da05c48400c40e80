/*
 * Checks that loading errors lead an author to the right file and field. Single parts are written
 * to a temporary folder and read with TrackPartLoader::LoadFile: one valid part as the baseline,
 * then a table of broken ones run through a single parameterised test. The library tests go one
 * level up, to LoadDirectory, where the errors concern the whole set: pool sizes, shared ids, a
 * required kind and the test track list.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "game/track/content/TrackPartLibrary.h"
#include "game/track/content/TrackPartLoader.h"
#include "support/TempDir.h"

namespace GamePlay::Track::Content {
namespace {

// A valid chain part; each case below breaks one thing.
const char* VALID = R"({"id": 0, "pool": "EASY",
  "road": {"points": [[0,0,0],[0,0,20],[10,-1,50],[0,-2,80],[0,-2,100]]},
  "objects": [{"kind": "side_blocks"}]})";

// Plain pointers are enough because the table is made of string literals, which live as long as
// the program, while gtest keeps the cases from registration until they run.
struct BrokenCase {
    const char* name;
    const char* json;
    const char* field;
};

// Holds no state of its own; it only ties the parameter type to the test, which gtest then runs
// once for each case in the table.
class BrokenPart : public ::testing::TestWithParam<BrokenCase> {};

TEST(TrackPartLoader, ReadsAValidPart) {
    TestSupport::TempDir dir;
    std::ofstream(dir.Path() / "ok.json") << VALID;
    std::string error;
    const auto part = TrackPartLoader::LoadFile(dir.Path() / "ok.json", error);
    // Fatal, because the lines below dereference the part. They expect what VALID holds: pool
    // EASY, five points and one object.
    ASSERT_TRUE(part) << error;
    EXPECT_EQ(part->pool, PartType::EASY);
    EXPECT_EQ(part->road.points.size(), 5u);
    EXPECT_EQ(part->objects.size(), 1u);
}

TEST_P(BrokenPart, IsRejectedNamingFileAndField) {
    const BrokenCase& c = GetParam();
    TestSupport::TempDir dir;
    // Naming the file after the case gives each one its own path to look for in the error.
    const auto file = dir.Path() / (std::string(c.name) + ".json");
    std::ofstream(file) << c.json;
    std::string error;
    EXPECT_FALSE(TrackPartLoader::LoadFile(file, error));
    // File and field are looked for separately, so the wording between them can change without
    // breaking the cases.
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_NE(error.find(c.field), std::string::npos) << error;
}

// A macro and not a constant, because the compiler joins it with the literals around it. It has no
// outer braces, so it can stand among other fields, and its four points give a valid road for
// cases that break something else.
#define ROAD R"("road": {"points": [[0,0,0],[0,0,20],[0,-1,50],[0,-2,80]]})"
// Some cases sit just past a rule. The last leg of EndsTwoDegreesOff moves 0.7 sideways over 20
// forward, and atan(0.7 / 20) is about 2 degrees. SpawnPointAtEnd uses 3, the index of the last of
// the four points in ROAD. StartWithPool shows that a field valid for a chain part is unknown for
// a start. The names become gtest test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    TrackPartLoader, BrokenPart,
    ::testing::Values(
        BrokenCase{"NotJson", "{", "(file)"},
        BrokenCase{"MissingRoad", R"({"id": 0, "pool": "EASY"})", "road: missing field"},
        BrokenCase{"IdNotInteger", R"({"id": "one", "pool": "EASY", )" ROAD "}", "id: expected an integer"},
        BrokenCase{"UnknownPool", R"({"id": 0, "pool": "TRICKY", )" ROAD "}", "pool: unknown value"},
        BrokenCase{"TooFewPoints",
                   R"({"id": 0, "pool": "EASY", "road": {"points": [[0,0,0],[0,0,20],[0,0,40]]}})",
                   "road.points: has 3 points"},
        BrokenCase{"NotAtOrigin",
                   R"({"id": 0, "pool": "EASY", "road": {"points": [[1,0,0],[1,0,20],[1,0,40],[1,0,60]]}})",
                   "road.points[0]"},
        BrokenCase{"StartsSideways",
                   R"({"id": 0, "pool": "EASY", "road": {"points": [[0,0,0],[5,0,20],[5,0,40],[5,0,60]]}})",
                   "road.points[1]"},
        BrokenCase{"EndsTwoDegreesOff",
                   R"({"id": 0, "pool": "EASY", "road": {"points": [[0,0,0],[0,0,20],[0,0,40],[0.7,0,60]]}})",
                   "road.points[3]"},
        BrokenCase{"PointNotVector",
                   R"({"id": 0, "pool": "EASY", "road": {"points": [[0,0,0],[0,0],[0,0,40],[0,0,60]]}})",
                   "road.points[1]"},
        BrokenCase{
            "BadMaterial",
            R"({"id": 0, "pool": "EASY", "road": {"material": "Grass", "points": [[0,0,0],[0,0,20],[0,0,40],[0,0,60]]}})",
            "road.material"},
        BrokenCase{
            "GapBackwards",
            R"({"id": 0, "pool": "EASY", "road": {"gaps": [[0.6,0.4]], "points": [[0,0,0],[0,0,20],[0,0,40],[0,0,60]]}})",
            "road.gaps[0]"},
        BrokenCase{"UnknownField", R"({"id": 0, "pool": "EASY", "colour": 3, )" ROAD "}",
                   "colour: unknown field"},
        BrokenCase{"SpawnPointAtEnd", R"({"id": 0, "pool": "EASY", "CoinsSpawnPoints": [3], )" ROAD "}",
                   "CoinsSpawnPoints[0]"},
        BrokenCase{"UnknownObjectKind",
                   R"({"id": 0, "pool": "EASY", "objects": [{"kind": "tree"}], )" ROAD "}",
                   "objects[0].kind: unknown object kind"},
        BrokenCase{"WallWithoutSide",
                   R"({"id": 0, "pool": "EASY", "objects": [{"kind": "hard_wall"}], )" ROAD "}",
                   "objects[0].side: missing field"},
        BrokenCase{
            "RingRadiusText",
            R"({"id": 0, "pool": "EASY", "objects": [{"kind": "coin_circle", "centre": [0,0,0], "radius": "big"}], )" ROAD
            "}",
            "objects[0].radius: expected a number"},
        BrokenCase{"ObjectTypo",
                   R"({"id": 0, "pool": "EASY", "objects": [{"kind": "gate_barrier", "percnt": 0.5}], )" ROAD
                   "}",
                   "objects[0].percnt: unknown field"},
        BrokenCase{"PlatformWithoutWidth",
                   R"({"id": 0, "pool": "BONUS_PLATFORM", "isBonusPlatform": true, )" ROAD "}",
                   "road.width: missing field"},
        BrokenCase{"StartWithPool", R"({"kind": "start", "pool": "EASY", )" ROAD "}", "pool: unknown field"}),
    [](const auto& info) { return std::string(info.param.name); });
#undef ROAD

// One match is enough, so the tests depend neither on the order of the errors nor on what else was
// reported. The unnamed namespace keeps this function local to its source file, so the same name
// elsewhere does not clash.
bool HasError(const TrackPartLibrary& library, const std::string& text) {
    for (const std::string& error : library.Errors()) {
        if (error.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// A directory whose pools the maps cannot be served from, with two parts sharing an id.
TEST(TrackPartLibrary, ReportsSmallPoolsAndDuplicateIds) {
    TestSupport::TempDir dir;
    // Both files hold the same text, so id 0 occurs twice in EASY. The second is reported as a
    // duplicate yet still counts towards the pool, hence the 2 parts expected below.
    std::ofstream(dir.Path() / "a.json") << VALID;
    std::ofstream(dir.Path() / "b.json") << VALID;
    std::ofstream(dir.Path() / TrackPartLibrary::TEST_CONFIG_FILE)
        << R"({"TestTrackConfig": ["a.json", "missing.json"]})";
    TrackPartLibrary library;
    // One call has to gather all the problems checked below, so loading may not stop at the first.
    EXPECT_FALSE(library.LoadDirectory(dir.Path()));
    EXPECT_TRUE(HasError(library, "b.json: id: 0 in pool EASY is used twice"));
    EXPECT_TRUE(HasError(library, "pool SUPER_EASY: has 0 parts, the track maps need at least 9"));
    EXPECT_TRUE(HasError(library, "pool EASY: has 2 parts, the track maps need at least 6"));
    EXPECT_TRUE(HasError(library, "kind start: found 0 parts"));
    EXPECT_TRUE(HasError(library, "TestTrackConfig[1]"));
    // The missing entry at index 1 is reported and left out, while a.json stays in the test track.
    EXPECT_EQ(library.TestTrack().size(), 1u);
}

TEST(TrackPartLibrary, NamesAMissingDirectory) {
    TrackPartLibrary library;
    EXPECT_FALSE(library.LoadDirectory("/nonexistent/tracks"));
    // Exactly one error: a missing folder must not also set off complaints about empty pools. The
    // assertion also guards the index below.
    ASSERT_EQ(library.Errors().size(), 1u);
    EXPECT_NE(library.Errors()[0].find("/nonexistent/tracks"), std::string::npos);
}

}  // namespace
}  // namespace GamePlay::Track::Content
