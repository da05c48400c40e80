/*
 * Exercises the key-value save store against real files: values must survive reopening, a crash
 * and a failed sync, and a file that is no usable save must be moved aside instead of lost. A
 * fixture gives each test its own directory and collects log lines, so tests check what was
 * reported as well as what was stored. Many tests follow one path: build a state on disk inside a
 * block, let the store close at its end, clear the log, then reopen and compare. Faults come from
 * a FaultyStorage object that is alive while the store under test opens and writes.
 */
#include "engine/services/SqliteDatabase.h"

#include "engine/core/Log.h"
#include "engine/services/SqliteStatement.h"
#include "support/FaultyStorage.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <regex>
#include <string>
#include <vector>

namespace {

using Engine::SqliteDatabase;
using Engine::StoredValues;
using TestSupport::FaultPlan;
using TestSupport::FaultyStorage;
using TestSupport::StorageFault;
namespace fs = std::filesystem;

// 2024-01-02 03:04:05 UTC
const std::chrono::system_clock::time_point FIXED_TIME =
    std::chrono::sys_days{std::chrono::year{2024} / 1 / 2} + std::chrono::hours{3} + std::chrono::minutes{4} +
    std::chrono::seconds{5};

// Reads in binary so that the bytes compare exactly. A file that can't be opened gives an empty
// string, so comparing with non-empty content also proves that the file exists.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before a caller opens it as a database. Previous content is truncated.
    std::ofstream(path, std::ios::binary) << bytes;
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class SqliteDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink captures this fixture, so TearDown has to replace it before the fixture is
        // destroyed; a later log line would otherwise write into a dead vector.
        Engine::Log::SetSink([this](std::string_view line) { logLines.emplace_back(line); });
    }
    void TearDown() override { Engine::Log::SetSink({}); }

    fs::path SavePath() const { return dir.Path() / "save.db"; }

    TestSupport::TempDir dir;
    std::vector<std::string> logLines;
};

TEST_F(SqliteDatabaseTest, ValuesSurviveARestart) {
    {
        // The inner block closes this store before the second one opens, so the values checked
        // below come from the file and not from the first object's memory.
        SqliteDatabase db(dir.Path());
        db.SetInt("cl", 12);
        db.SetInt("min", INT_MIN);
        db.SetInt("max", INT_MAX);
        db.SetString("un", "玩家 1");
        db.SetInt("bs", 5);
        db.SetInt("bs", 900);  // replaced, not added
    }
    SqliteDatabase db(dir.Path());
    EXPECT_TRUE(db.IsPersistent());
    EXPECT_EQ(db.GetInt("cl", 1), 12);
    EXPECT_EQ(db.GetInt("min", 0), INT_MIN);
    EXPECT_EQ(db.GetInt("max", 0), INT_MAX);
    EXPECT_EQ(db.GetString("un", ""), "玩家 1");
    EXPECT_EQ(db.GetInt("bs", 0), 900);
    // "ll" was never set, so the key must be absent and the read must give back the caller's
    // fallback of 3.
    EXPECT_FALSE(db.HasKey("ll"));
    EXPECT_EQ(db.GetInt("ll", 3), 3);
    EXPECT_TRUE(logLines.empty());
}

TEST_F(SqliteDatabaseTest, CreatesMissingDirectories) {
    // Neither "a" nor "b" exists yet, so the store has to create both levels before it can create
    // its file.
    const fs::path nested = dir.Path() / "a" / "b";
    { SqliteDatabase(nested).SetInt("cl", 4); }
    EXPECT_TRUE(fs::exists(nested / "save.db"));
    EXPECT_EQ(SqliteDatabase(nested).GetInt("cl", 1), 4);
}

TEST_F(SqliteDatabaseTest, WriteSurvivesACrashRightAfterIt) {
    // The child leaves without closing anything, as a killed game would.
    EXPECT_EXIT(
        {
            SqliteDatabase db(dir.Path());
            db.SetInt("cl", 8);
            db.SetString("un", "Drifter");
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    // EXPECT_EXIT runs its block in a child process, so this store in the parent sees only what
    // the child had put on disk. _Exit skips destructors, which means each set must be stored by
    // the time it returns, not when the store closes.
    SqliteDatabase db(dir.Path());
    EXPECT_EQ(db.GetInt("cl", 1), 8);
    EXPECT_EQ(db.GetString("un", ""), "Drifter");
}

// A key holds one value of one type. Reading it as the other type gives the fallback with no
// conversion, so even the text "42" isn't read as a number, while HasKey is true for either type.
// Setting the key again with the other type replaces both value and type: "number" stops reading
// as 7 and reads as text.
TEST_F(SqliteDatabaseTest, KeyOfTheOtherTypeReadsAsFallback) {
    SqliteDatabase db(dir.Path());
    db.SetInt("number", 7);
    db.SetString("text", "42");
    db.SetString("empty", "");
    EXPECT_EQ(db.GetString("number", "fallback"), "fallback");
    EXPECT_EQ(db.GetInt("text", -1), -1);
    EXPECT_EQ(db.GetInt("empty", -1), -1);
    EXPECT_TRUE(db.HasKey("number"));
    EXPECT_TRUE(db.HasKey("empty"));

    db.SetString("number", "now text");
    EXPECT_EQ(db.GetInt("number", -1), -1);
    EXPECT_EQ(db.GetString("number", ""), "now text");
}

// Repeats the values 0 to 255 in order, so a length of 12,000 holds 46 full cycles and part of
// another, with zero bytes throughout.
std::string AllByteValues(std::size_t length) {
    std::string bytes(length, '\0');
    for (std::size_t i = 0; i < length; ++i) {
        bytes[i] = static_cast<char>(i % 256);
    }
    return bytes;
}

TEST_F(SqliteDatabaseTest, NamesRoundTripByteForByte) {
    struct Case {
        const char* key;
        std::string value;
    };
    // Values that go wrong if text is cut at a zero byte, checked as UTF-8 or pasted into SQL. The
    // embedded zero case passes its length of 4 because a string built from a plain literal would
    // end at the first zero and hold just "a".
    const std::vector<Case> cases = {
        {"empty", ""},
        {"long", std::string(10'000, 'n') + "漂移" + std::string(5'000, 'z')},
        {"every byte value", AllByteValues(12'000)},
        {"chinese", "漂移之王"},
        {"emoji", "🏎️💨 👨‍👩‍👧"},
        {"invalid utf-8", "\xff\xfe\xc3(\xed\xa0\x80\x80"},
        {"embedded zero", std::string("a\0b\0", 4)},
        {"quotes", "O'Brien \"the\" `fast`"},
        {"sql", "'); DROP TABLE kv;--"},
    };
    {
        SqliteDatabase db(dir.Path());
        for (const Case& c : cases) {
            db.SetString(c.key, c.value);
        }
    }
    SqliteDatabase db(dir.Path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_TRUE(db.HasKey(c.key));
        const std::string read = db.GetString(c.key, "fallback");
        EXPECT_EQ(read.size(), c.value.size());
        // Compared inside EXPECT_TRUE so that a mismatch doesn't print thousands of raw bytes; the
        // size check above and the trace with the key say which case failed.
        EXPECT_TRUE(read == c.value);
    }
    EXPECT_TRUE(logLines.empty());
}

// Files that must not be taken for a save database, each made from scratch in `savePath`.
struct UnreadableCase {
    const char* name;
    std::function<void(const fs::path& savePath)> make;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it must stay
// in the namespace of UnreadableCase. Without it the struct would be printed as raw bytes.
void PrintTo(const UnreadableCase& c, std::ostream* out) {
    *out << c.name;
}

void MakeRandomBytes(const fs::path& savePath) {
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(1234);
    std::string bytes(8192, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random());
    }
    WriteBytes(savePath, bytes);
}

void MakeTextFile(const fs::path& savePath) {
    WriteBytes(savePath, "cl=12\nun=玩家 1\nThis is a note, not a database.\n");
}

// Writes 200 values of 1000 bytes, at least 200,000 bytes in total, so cutting the file in half
// surely loses stored data while its start stays that of a real database. The block closes the
// store first; resizing under an open connection would mix two causes of damage.
void MakeTruncatedDatabase(const fs::path& savePath) {
    {
        SqliteDatabase db(savePath.parent_path());
        for (int i = 0; i < 200; ++i) {
            db.SetString("key" + std::to_string(i), std::string(1000, 'v'));
        }
    }
    fs::resize_file(savePath, fs::file_size(savePath) / 2);
}

// Leaves a sound SQLite file whose kv table has other column names, so it is the layout that must
// be rejected and not the file format. The store closes on return, before the test reads the
// file's bytes.
void MakeForeignLayout(const fs::path& savePath) {
    SqliteDatabase db(savePath.parent_path());
    Engine::SqliteStatement(db.Handle(), "DROP TABLE kv").Step();
    Engine::SqliteStatement(db.Handle(), "CREATE TABLE kv(name, data)").Step();
}

// Takes the directory and log capture from the fixture and adds GetParam through the interface
// class, since the fixture already derives from Test.
class UnreadableSaveTest : public SqliteDatabaseTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableSaveTest, IsSetAsideAndAFreshOneStarts) {
    GetParam().make(SavePath());
    // The bytes must be read before the store opens, because opening moves the file. The log is
    // cleared afterwards since some makers open a store themselves.
    const std::string original = ReadBytes(SavePath());
    logLines.clear();

    const fs::path aside = dir.Path() / "save.db.corrupt-20240102-030405";
    {
        // The injected clock makes the set-aside name predictable: 2024-01-02 03:04:05 becomes the
        // suffix 20240102-030405.
        SqliteDatabase db(dir.Path(), [] { return FIXED_TIME; });
        EXPECT_TRUE(db.IsPersistent());
        EXPECT_EQ(db.GetInt("cl", 1), 1);
        EXPECT_EQ(db.GetString("un", "玩家 1"), "玩家 1");
        db.SetInt("cl", 2);
    }
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_TRUE(Contains(logLines[0], SavePath().string())) << logLines[0];
    EXPECT_TRUE(Contains(logLines[0], aside.string())) << logLines[0];
    EXPECT_TRUE(ReadBytes(aside) == original);
    // Reopening finds the fresh file with the value written above, and the log still holds one
    // line, so a replaced save is reported once and not at each start.
    EXPECT_EQ(SqliteDatabase(dir.Path()).GetInt("cl", 1), 2);
    EXPECT_EQ(logLines.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Files, UnreadableSaveTest,
                         ::testing::Values(UnreadableCase{"RandomBytes", MakeRandomBytes},
                                           UnreadableCase{"TextFile", MakeTextFile},
                                           UnreadableCase{"TruncatedDatabase", MakeTruncatedDatabase},
                                           UnreadableCase{"ForeignLayout", MakeForeignLayout}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqliteDatabaseTest, SetAsideNamesAreNeverReused) {
    const auto clock = [] { return FIXED_TIME; };
    const std::string base = (dir.Path() / "save.db.corrupt-20240102-030405").string();
    // The clock stands still, so the three passes ask for the same name and must get the plain
    // one, then "-1", then "-2". Each pass overwrites the fresh database left by the one before
    // with different garbage, so reading that garbage under the expected name shows which pass
    // made the file.
    for (const std::string& expected : {base, base + "-1", base + "-2"}) {
        const std::string garbage = "not a database: " + expected;
        WriteBytes(SavePath(), garbage);
        SqliteDatabase db(dir.Path(), clock);
        EXPECT_EQ(ReadBytes(expected), garbage);
    }
    EXPECT_EQ(logLines.size(), 3u);
}

TEST_F(SqliteDatabaseTest, EmptyFileIsAFreshDatabase) {
    WriteBytes(SavePath(), "");
    SqliteDatabase db(dir.Path());
    EXPECT_TRUE(db.IsPersistent());
    EXPECT_EQ(db.GetInt("cl", 1), 1);
    EXPECT_TRUE(logLines.empty());
    // One directory entry means that only save.db is there: the empty file was used in place and
    // no copy was set aside.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
}

TEST_F(SqliteDatabaseTest, UnusableLocationKeepsDataInMemory) {
    struct Case {
        const char* name;
        fs::path dataDir;
        std::function<void()> block;
    };
    // Each block function puts an obstacle in the way just before the store opens: a plain file
    // where a parent directory is needed, or a directory that occupies the name save.db.
    const std::vector<Case> cases = {
        {"directory path runs through a file", dir.Path() / "file" / "data",
         [&] { WriteBytes(dir.Path() / "file", "x"); }},
        {"save.db is a directory", dir.Path() / "data",
         [&] { fs::create_directories(dir.Path() / "data/save.db"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.block();
        logLines.clear();
        SqliteDatabase db(c.dataDir);
        EXPECT_FALSE(db.IsPersistent());
        ASSERT_EQ(logLines.size(), 1u);
        EXPECT_TRUE(Contains(logLines[0], (c.dataDir / "save.db").string())) << logLines[0];
        // Without a file the store must still work for as long as it lives. These writes add no
        // further log line; the one from opening is enough.
        db.SetInt("cl", 3);
        db.SetString("un", "内存");
        EXPECT_EQ(db.GetInt("cl", 1), 3);
        EXPECT_EQ(db.GetString("un", ""), "内存");
        EXPECT_EQ(logLines.size(), 1u);
    }
}

// The two saves differ in each of the five values, so a store that mixes them can match neither.
const StoredValues OLD_SAVE = {{"cl", 7}, {"bs", 900}, {"cs", 120}, {"ll", 5}, {"un", "Drifter"}};
const StoredValues NEW_SAVE = {{"cl", 8}, {"bs", 1400}, {"cs", 0}, {"ll", 6}, {"un", "漂移"}};

// "old" or "new" when the store holds one of the two saves whole, else what it holds.
std::string SaveIn(const SqliteDatabase& db) {
    // The fallbacks -1 and "" occur in neither save, so a missing key or one of the wrong type
    // counts as a mismatch.
    const auto matches = [&db](const StoredValues& save) {
        for (const auto& [key, value] : save) {
            const bool same = std::holds_alternative<int>(value)
                                  ? db.GetInt(key, -1) == std::get<int>(value)
                                  : db.GetString(key, "") == std::get<std::string>(value);
            if (!same) {
                return false;
            }
        }
        return true;
    };
    if (matches(OLD_SAVE) || matches(NEW_SAVE)) {
        return matches(OLD_SAVE) ? "old" : "new";
    }
    return "a mix: cl " + std::to_string(db.GetInt("cl", -1)) + ", bs " +
           std::to_string(db.GetInt("bs", -1)) + ", cs " + std::to_string(db.GetInt("cs", -1)) + ", ll " +
           std::to_string(db.GetInt("ll", -1));
}

TEST_F(SqliteDatabaseTest, ASaveCrashedAtAnyWriteIsWholeOrAbsent) {
    int crashes = 0;
    // Moves the crash one operation later on each pass, with a new directory each time. The loop
    // has no upper bound: it ends when the child finishes its save and exits with 0, which means
    // that the planned number lies past the last operation.
    for (int at = 1;; ++at) {
        SCOPED_TRACE("crash at operation " + std::to_string(at));
        TestSupport::TempDir saveDir;
        // The temporary store closes at the end of this statement. That must happen before the
        // fork, since a SQLite connection must not be carried into a child process.
        SqliteDatabase(saveDir.Path()).SetAll(OLD_SAVE);
        const pid_t child = fork();
        if (child == 0) {
            // Installed in the child alone and before the store opens, so the parent's checks run
            // on working storage.
            FaultyStorage faults(FaultPlan{StorageFault::Crash, at});
            SqliteDatabase(saveDir.Path()).SetAll(NEW_SAVE);
            // Leaves without returning into the test loop and without running destructors for
            // objects such as saveDir, which the parent still uses.
            std::_Exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        SqliteDatabase db(saveDir.Path());
        if (WEXITSTATUS(status) == 0) {
            EXPECT_EQ(SaveIn(db), "new");
            break;
        }
        ASSERT_EQ(WEXITSTATUS(status), FaultyStorage::CRASH_EXIT_CODE);
        ++crashes;
        const std::string held = SaveIn(db);
        EXPECT_TRUE(held == "old" || held == "new") << held;
        // A leftover from the crash must not block the store: the next save has to succeed and
        // replace whichever whole save was found.
        EXPECT_TRUE(db.SetAll(NEW_SAVE));
        EXPECT_EQ(SaveIn(db), "new") << "the next save goes through";
    }
    // Journal written and synced, file written and synced, journal deleted: each a crash point.
    EXPECT_GE(crashes, 5);
}

TEST_F(SqliteDatabaseTest, AFailedSyncKeepsTheOldSaveUntilTheNextSave) {
    for (int at = 1;; ++at) {
        SCOPED_TRACE("failed sync " + std::to_string(at));
        TestSupport::TempDir saveDir;
        SqliteDatabase(saveDir.Path()).SetAll(OLD_SAVE);
        logLines.clear();
        bool triggered = false;
        {
            // The fault object stays installed through the retry below, and that retry is expected
            // to succeed, so this plan has to fail a single time. The loop raises the number until
            // a pass runs without the fault triggering.
            FaultyStorage faults(FaultPlan{StorageFault::IoError, at, true});
            SqliteDatabase db(saveDir.Path());
            const bool stored = db.SetAll(NEW_SAVE);
            // Read before the retry, so it tells whether the fault struck while opening or during
            // the first save.
            triggered = faults.Triggered();
            EXPECT_EQ(SaveIn(db), stored ? "new" : "old");
            // A second store opened on the same file must agree with the first, so the result of
            // SetAll describes the file and not just what one object remembers.
            EXPECT_EQ(SaveIn(SqliteDatabase(saveDir.Path())), stored ? "new" : "old");
            EXPECT_EQ(db.CanSave(), stored);
            if (triggered) {
                EXPECT_TRUE(db.SetAll(NEW_SAVE)) << "the next save goes through";
                EXPECT_TRUE(db.CanSave());
            }
        }
        EXPECT_EQ(SaveIn(SqliteDatabase(saveDir.Path())), "new");
        if (!triggered) {
            EXPECT_TRUE(logLines.empty());
            break;
        }
        ASSERT_EQ(logLines.size(), 2u) << "one line when saving fails, one when it works again";
        EXPECT_TRUE(Contains(logLines[0], (saveDir.Path() / "save.db").string())) << logLines[0];
    }
}

TEST_F(SqliteDatabaseTest, StorageThatTakesNoWritesKeepsTheSaveAndSaysSoOnce) {
    SqliteDatabase(dir.Path()).SetAll(OLD_SAVE);
    logLines.clear();
    {
        // Unlike the one-time sync failure, this fault lasts: three saves in a row have to fail
        // while it is installed. The single log line expected afterwards therefore covers the
        // opening and the three attempts together.
        FaultyStorage faults(FaultPlan{StorageFault::IoError, 1, false, true});
        SqliteDatabase db(dir.Path());
        EXPECT_FALSE(db.CanSave()) << "found at open, before the first save";
        for (int save = 0; save < 3; ++save) {
            EXPECT_FALSE(db.SetAll(NEW_SAVE));
        }
        EXPECT_EQ(SaveIn(db), "old");
    }
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_TRUE(Contains(logLines[0], "cannot be written")) << logLines[0];
    SqliteDatabase db(dir.Path());
    EXPECT_EQ(SaveIn(db), "old");
    EXPECT_TRUE(db.CanSave());
}

TEST_F(SqliteDatabaseTest, KvTableWithoutUniqueKeysIsRebuiltWithTheNewestValues) {
    {
        SqliteDatabase db(dir.Path());
        Engine::SqliteStatement(db.Handle(), "DROP TABLE kv").Step();
        Engine::SqliteStatement(db.Handle(), "CREATE TABLE kv(key TEXT, value)").Step();
        // Without a unique key the table can hold "cl" twice. The later row, 4, must win over 3
        // when the table is rebuilt.
        Engine::SqliteStatement(db.Handle(), "INSERT INTO kv VALUES('cl', 3), ('cl', 4), ('un', 'Ann')")
            .Step();
    }
    logLines.clear();
    {
        SqliteDatabase db(dir.Path());
        EXPECT_EQ(db.GetInt("cl", 1), 4);
        EXPECT_EQ(db.GetString("un", ""), "Ann");
        // Writing after the rebuild and reading 5 from a reopened store shows that a set takes
        // effect again instead of being hidden by an older duplicate row.
        db.SetInt("cl", 5);
    }
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_TRUE(Contains(logLines[0], "kv")) << logLines[0];
    EXPECT_EQ(SqliteDatabase(dir.Path()).GetInt("cl", 1), 5) << "progress moves on";
    EXPECT_EQ(logLines.size(), 1u);
}

TEST_F(SqliteDatabaseTest, EventsTableOfAnotherLayoutIsSetAsideAlone) {
    {
        SqliteDatabase db(dir.Path());
        db.SetAll(OLD_SAVE);
        Engine::SqliteStatement(db.Handle(), "DROP TABLE events").Step();
        Engine::SqliteStatement(db.Handle(), "CREATE TABLE events(id TEXT, what)").Step();
        Engine::SqliteStatement(db.Handle(), "INSERT INTO events VALUES('a', 'kept')").Step();
    }
    logLines.clear();
    // Only the events table has a foreign layout, so it alone is renamed within the file and kv
    // keeps the old save. The suffix uses underscores because a hyphen isn't allowed in an
    // unquoted SQL name.
    SqliteDatabase db(dir.Path(), [] { return FIXED_TIME; });
    EXPECT_EQ(SaveIn(db), "old");
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_TRUE(Contains(logLines[0], "events_aside_20240102_030405")) << logLines[0];
    // Declared after db and so destroyed before it, which finalises the statement while its
    // connection is still open. Step must return a row before the column is read.
    Engine::SqliteStatement aside(db.Handle(), "SELECT what FROM events_aside_20240102_030405");
    ASSERT_EQ(aside.Step(), Engine::SqliteStatement::StepResult::Row);
    EXPECT_EQ(aside.ColumnBytes(0), "kept");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1)
        << "no file set aside";
}

}  // namespace
