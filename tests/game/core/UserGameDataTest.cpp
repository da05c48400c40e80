#include <gtest/gtest.h>

#include <string>

#include "game/core/UserGameData.h"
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
}

TEST_F(UserGameDataTest, EverySaveSurvivesARestart) {
    UserGameData::currentRace = 14;
    UserGameData::bestScores = 900;
    UserGameData::currentScores = 321;
    UserGameData::SaveData(true);
    UserGameData::carColorId = 5;
    UserGameData::SaveCarData();
    UserGameData::haptic = 0;
    UserGameData::sound = 0;
    UserGameData::music = 0;
    UserGameData::SaveSettings();
    UserGameData::SaveUserName("Дрифтер");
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
    EXPECT_EQ(UserGameData::userName, "Дрифтер");
}

TEST_F(UserGameDataTest, WrongTypedKeysReadAsDefaults) {
    platform.database->SetString("cl", "seven");
    platform.database->SetInt("un", 42);
    UserGameData::LoadData();
    EXPECT_EQ(UserGameData::currentRace, 1);
    EXPECT_EQ(UserGameData::userName, "玩家 1");
}

TEST_F(UserGameDataTest, NamesRoundTripUnchanged) {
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

}  // namespace
