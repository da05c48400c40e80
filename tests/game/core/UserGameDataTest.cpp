/*
 * Checks that player progress and settings survive restarts, bad stored values and failed or
 * interrupted writes. UserGameData holds the live values in statics; its save calls write them to
 * the platform's key-value database and LoadData reads them back. Tests therefore set statics and
 * save, or write keys directly, then usually restart the platform before loading so that the
 * values come from storage. The crash test does its saving in a child process, which can die
 * without ending the test run.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <string>
#include <vector>

#include "game/core/Platform.h"
#include "game/core/SteeringSensitivity.h"
#include "game/core/UserGameData.h"
#include "support/FaultyStorage.h"
#include "support/game/FakePlatform.h"

using Core::UserGameData;

namespace {

class UserGameDataTest : public ::testing::Test {
protected:
    TestSupport::FakePlatform platform;
};

TEST_F(UserGameDataTest, FreshInstallDefaults) {
    UserGameData::LoadData();
    EXPECT_EQ(UserGameData::currentRace, 1);
    EXPECT_EQ(UserGameData::bestScores, 0);
    EXPECT_EQ(UserGameData::currentScores, 0);
    EXPECT_EQ(UserGameData::learningLevels, 0);
    EXPECT_EQ(UserGameData::userName, "玩家 1");
    EXPECT_EQ(UserGameData::carColorId, 0);
    EXPECT_EQ(UserGameData::haptic, 1);
    EXPECT_EQ(UserGameData::sound, 1);
    EXPECT_EQ(UserGameData::music, 1);
    EXPECT_EQ(UserGameData::steeringSensitivity, Core::SteeringSensitivity::DEFAULT_STEP);
    EXPECT_FLOAT_EQ(Core::SteeringSensitivity::Factor(UserGameData::steeringSensitivity), 1.0f)
        << "the tuned travel is the default";
    EXPECT_EQ(UserGameData::frameRate, 60);
    EXPECT_EQ(UserGameData::windowWidth, 0) << "no size kept yet: the window opens at its default";
}

// A save from before the steering, frame-rate and window settings existed.
TEST_F(UserGameDataTest, AnOldSaveLoadsAsBeforeWithTheNewSettingsAtTheirDefaults) {
    // Only these four keys are stored: race, best score, haptic and name. The steering, frame-rate
    // and window keys stay absent and so take their defaults.
    platform.database->SetInt("cl", 23);
    platform.database->SetInt("bs", 4000);
    platform.database->SetInt("hptc", 0);
    platform.database->SetString("un", "老玩家");
    UserGameData::LoadData();
    EXPECT_EQ(UserGameData::currentRace, 23);
    EXPECT_EQ(UserGameData::bestScores, 4000);
    EXPECT_EQ(UserGameData::haptic, 0);
    EXPECT_EQ(UserGameData::userName, "老玩家");
    EXPECT_EQ(UserGameData::steeringSensitivity, Core::SteeringSensitivity::DEFAULT_STEP);
    EXPECT_EQ(UserGameData::frameRate, 60);
    EXPECT_EQ(UserGameData::windowWidth, 0);
    EXPECT_EQ(UserGameData::windowHeight, 0);
}

TEST_F(UserGameDataTest, EverySaveSurvivesARestart) {
    UserGameData::currentRace = 14;
    UserGameData::bestScores = 900;
    UserGameData::currentScores = 321;
    UserGameData::SaveData(true);
    // Set after SaveData has run, so SaveCarData has to be the call that stores it.
    UserGameData::carColorId = 5;
    UserGameData::SaveCarData();
    UserGameData::haptic = 0;
    UserGameData::sound = 0;
    UserGameData::music = 0;
    UserGameData::steeringSensitivity = 4;
    UserGameData::frameRate = 30;
    UserGameData::windowWidth = 720;
    UserGameData::windowHeight = 1280;
    UserGameData::SaveSettings();
    UserGameData::SaveUserName("Дрифтер");
    // Reopens the storage, so the load below reads what was really kept.
    platform.Restart();
    UserGameData::LoadData();
    EXPECT_EQ(UserGameData::currentRace, 14);
    EXPECT_EQ(UserGameData::bestScores, 900);
    EXPECT_EQ(UserGameData::currentScores, 321);
    EXPECT_EQ(UserGameData::learningLevels, 1);
    EXPECT_EQ(UserGameData::carColorId, 5);
    EXPECT_EQ(UserGameData::haptic, 0);
    EXPECT_EQ(UserGameData::sound, 0);
    EXPECT_EQ(UserGameData::music, 0);
    EXPECT_EQ(UserGameData::steeringSensitivity, 4);
    EXPECT_EQ(UserGameData::frameRate, 30);
    EXPECT_EQ(UserGameData::windowWidth, 720);
    EXPECT_EQ(UserGameData::windowHeight, 1280);
    EXPECT_EQ(UserGameData::userName, "Дрифтер");
}

TEST_F(UserGameDataTest, WrongTypedKeysReadAsDefaults) {
    // The race is stored as text and the name as a number, the reverse of what LoadData asks for.
    // Each must fall back by itself instead of being converted or failing the load.
    platform.database->SetString("cl", "seven");
    platform.database->SetInt("un", 42);
    UserGameData::LoadData();
    EXPECT_EQ(UserGameData::currentRace, 1);
    EXPECT_EQ(UserGameData::userName, "玩家 1");
}

TEST_F(UserGameDataTest, NamesRoundTripUnchanged) {
    // Covers a long name, a multi-part emoji, bytes that are not valid UTF-8, and quotes that must
    // be kept as plain text. Comparing whole strings catches truncation and re-encoding.
    const std::string names[] = {
        "",
        std::string(10000, 'x'),
        "赛车手🏎️",
        std::string("bad\xff\xfe utf8\xc3"),
        "'); DROP TABLE kv;--",
    };
    for (const std::string& name : names) {
        UserGameData::SaveUserName(name);
        platform.Restart();
        UserGameData::LoadData();
        EXPECT_EQ(UserGameData::userName, name);
    }
}

TEST_F(UserGameDataTest, LoadedValuesAreBroughtIntoRange) {
    struct Row {
        const char* key;
        int stored;
        // A reference to the static, not a copy, so the check sees the value as it is after
        // LoadData has run for this row.
        const int& loaded;
        int expected;
    };
    // Two kinds of repair appear here. Race, scores and learning levels are clamped to the nearest
    // limit, so a race of -5 becomes 1. Colour, haptic, sensitivity, frame rate and window size
    // fall back to their default instead: 144 frames per second becomes 60, not the nearest
    // allowed rate. Valid values such as race 42 pass through unchanged.
    const std::vector<Row> rows = {
        {"cl", INT_MAX, UserGameData::currentRace, UserGameData::MAX_RACE},
        {"cl", -5, UserGameData::currentRace, 1},
        {"cl", 0, UserGameData::currentRace, 1},
        {"cl", 42, UserGameData::currentRace, 42},
        {"bs", -1, UserGameData::bestScores, 0},
        {"bs", INT_MAX, UserGameData::bestScores, UserGameData::MAX_SCORES},
        {"cs", INT_MIN, UserGameData::currentScores, 0},
        {"ll", -3, UserGameData::learningLevels, 0},
        {"ll", INT_MAX, UserGameData::learningLevels, UserGameData::MAX_RACE},
        {"ccid", INT_MAX, UserGameData::carColorId, 0},
        {"ccid", -1, UserGameData::carColorId, 0},
        {"ccid", 3, UserGameData::carColorId, 3},
        {"hptc", 5, UserGameData::haptic, 1},
        {"hptc", -1, UserGameData::haptic, 1},
        {"hptc", 0, UserGameData::haptic, 0},
        {"ssens", -1, UserGameData::steeringSensitivity, Core::SteeringSensitivity::DEFAULT_STEP},
        {"ssens", 99, UserGameData::steeringSensitivity, Core::SteeringSensitivity::DEFAULT_STEP},
        {"ssens", 0, UserGameData::steeringSensitivity, 0},
        {"fps", 30, UserGameData::frameRate, 30},
        {"fps", 144, UserGameData::frameRate, 60},
        {"fps", 0, UserGameData::frameRate, 60},
        {"winw", 800, UserGameData::windowWidth, 800},
        {"winw", 3, UserGameData::windowWidth, 0},
        {"winh", INT_MAX, UserGameData::windowHeight, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.key) + " = " + std::to_string(row.stored));
        // Rows share one database, so values from earlier rows stay stored. That does no harm, as
        // each row overwrites its own key and checks only its own field.
        platform.database->SetInt(row.key, row.stored);
        UserGameData::LoadData();
        EXPECT_EQ(row.loaded, row.expected);
    }
}

// Reads the four progress keys straight from the store, past the repairs and statics of
// UserGameData. An absent key gives the fresh-install value, so an empty store reads as {1, 0, 0,
// 0}.
std::vector<int> SavedProgress(const Engine::KeyValueStore& store) {
    return {store.GetInt("cl", 1), store.GetInt("bs", 0), store.GetInt("cs", 0), store.GetInt("ll", 0)};
}

// The end of a won race, saved by a process that is killed at the `crashAt`-th file operation.
int SaveAWinCrashingAt(TestSupport::FakePlatform& platform, int crashAt) {
    // The child works on a copy of the statics and of the platform object, so the parent sees
    // nothing but what reached storage.
    const pid_t child = fork();
    if (child == 0) {
        // Installed before the restart, so file operations made while opening the database count
        // towards `crashAt` too.
        TestSupport::FaultyStorage faults(TestSupport::FaultPlan{TestSupport::StorageFault::Crash, crashAt});
        platform.Restart();
        UserGameData::LoadData();
        UserGameData::currentRace += 1;
        UserGameData::bestScores = 800;
        UserGameData::currentScores = 650;
        UserGameData::SaveData(true);
        // Ends the child at once, without running destructors or returning into the test
        // framework, which would carry on with the tests a second time.
        std::_Exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // An exit by signal gives -1, which matches neither code the caller accepts and so fails the
    // test.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(UserGameDataTest, ARaceSaveKilledAtAnyWriteIsWholeOrAbsent) {
    const std::vector<int> before = {1, 0, 0, 0};
    // The child raises the race and sets both scores, but never touches learningLevels; its rise
    // from 0 to 1 comes from SaveData(true).
    const std::vector<int> after = {2, 800, 650, 1};
    // Each attempt installs a platform of its own; only one may be installed at a time.
    platform.Close();
    int crashes = 0;
    // Moves the crash one file operation later each round. The loop ends when the child exits with
    // 0, meaning the save finished before the crash point was reached, so each earlier point has
    // been tried.
    for (int at = 1;; ++at) {
        SCOPED_TRACE("killed at file operation " + std::to_string(at));
        TestSupport::FakePlatform fresh;
        const int code = SaveAWinCrashingAt(fresh, at);
        ASSERT_TRUE(code == 0 || code == TestSupport::FaultyStorage::CRASH_EXIT_CODE) << code;
        // The parent opened this database before the child wrote to it, so it is reopened to read
        // what the child left.
        fresh.Restart();
        const std::vector<int> saved = SavedProgress(*fresh.database);
        // The four values must change together; a mixture such as race 2 with the old scores would
        // be a half-written save.
        EXPECT_TRUE(saved == before || saved == after)
            << "cl " << saved[0] << ", bs " << saved[1] << ", cs " << saved[2] << ", ll " << saved[3];
        if (code == 0) {
            EXPECT_EQ(saved, after);
            break;
        }
        ++crashes;
    }
    // Guards against a pass without real crashes, for example if the first round had already
    // completed.
    EXPECT_GE(crashes, 5);
}

TEST_F(UserGameDataTest, ASaveThatFailedIsMadeGoodByTheNext) {
    {
        TestSupport::FaultyStorage faults(
            TestSupport::FaultPlan{TestSupport::StorageFault::IoError, 1, false, true});
        platform.Restart();
        EXPECT_FALSE(UserGameData::CanSaveProgress());
        UserGameData::currentRace = 2;
        UserGameData::SaveData(true);
        // Closed inside the block, while the faults are still active, so closing cannot write the
        // failed save after all. The faults end with the block, and the restart below runs on
        // working storage.
        platform.Close();
    }
    platform.Restart();
    EXPECT_EQ(SavedProgress(*platform.database), (std::vector<int>{1, 0, 0, 0})) << "nothing half-saved";
    UserGameData::currentRace = 2;
    UserGameData::learningLevels = 1;
    UserGameData::carColorId = 4;
    // This is the only save made since the restart, so race 2 and learning level 1 can reach the
    // store only through it: saving the car writes the progress as well.
    UserGameData::SaveCarData();
    EXPECT_TRUE(UserGameData::CanSaveProgress());
    EXPECT_EQ(SavedProgress(*platform.database), (std::vector<int>{2, 0, 0, 1}));
}

}  // namespace
