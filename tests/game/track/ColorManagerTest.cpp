/*
 * Checks how the colour manager loads its colour file, picks a background for a race and hands out
 * car colours. The fixture takes the manager from a small test world, whose score component
 * supplies the race number. Loading tests write their own JSON into the fake platform's directory,
 * and a refused file must leave the colours already in memory untouched.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "TestTrackParts.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/core/AssetPaths.h"
#include "game/core/UserGameData.h"
#include "game/score/ScoreManager.h"
#include "game/track/ColorManager.h"
#include "support/game/FakePlatform.h"

using GamePlay::Track::ColorManager;

namespace {

class ColorManagerTest : public ::testing::Test {
protected:
    // The reference is bound to a component that world creates, so world has to be declared before
    // colors.
    ColorManagerTest() : world(scene), colors(*world.colors) {}

    // The temporary stream closes at the end of its statement, so the text is on disk before the
    // path is returned. Each call overwrites the same file, whose name is also the one
    // CheckAssetFile looks for under the asset root.
    std::string WriteFile(const std::string& text) {
        const std::string path = (platform.dir.Path() / "colors.json").string();
        std::ofstream(path) << text;
        return path;
    }

    TestSupport::FakePlatform platform;
    Engine::Scene scene;
    TrackTest::World world;
    ColorManager& colors;
};

TEST_F(ColorManagerTest, ShippedColourSetsLoad) {
    std::string error;
    ASSERT_TRUE(colors.LoadColors(Core::AssetPaths::Get(ColorManager::COLORS_FILE).string(), &error))
        << error;
    // Lower bounds let the shipped file gain colours without breaking the test.
    EXPECT_GE(colors.bkg_colors.size(), 8u);
    EXPECT_GE(colors.GetCarColorsCount(), 8);
    EXPECT_EQ(colors.GetCarColorTexture(0), "car_red");
}

TEST_F(ColorManagerTest, BackgroundColourCyclesByBlocksOfFiveRaces) {
    colors.bkg_colors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};
    glm::vec4 painted(0);
    colors.MainCamera = [&](const glm::vec4& c) { painted = c; };
    const struct {
        int race;
        // The index is (race - 1) / 5 in whole numbers, modulo the four colours: race 16 gives 3,
        // race 21 gives 4 and wraps to 0, race 46 gives 9 and wraps to 1.
        int color;
    } cases[] = {{1, 0}, {5, 0}, {6, 1}, {10, 1}, {16, 3}, {20, 3}, {21, 0}, {46, 1}};
    for (const auto& c : cases) {
        world.score->currentRace = c.race;
        colors.SetUpColors();
        EXPECT_EQ(colors.CurrentBackgroundColor, colors.bkg_colors[c.color]) << "race " << c.race;
        EXPECT_EQ(painted, colors.bkg_colors[c.color]);
    }
    // Test mode wins over the race, which is still 46 here.
    colors.isTestMode = true;
    colors.TestColor = {0.5f, 0.5f, 0.5f, 1};
    colors.SetUpColors();
    EXPECT_EQ(colors.CurrentBackgroundColor, colors.TestColor);
}

TEST_F(ColorManagerTest, CarColoursWrapAndOpponentsAvoidThePlayersColour) {
    colors.CarColorTextures = {"a", "b", "c"};
    // With three textures, 3 wraps to 0 and 4 wraps to 1.
    EXPECT_EQ(colors.GetCarColorTexture(3), "a");
    EXPECT_EQ(colors.GetCarColorTexture(4), "b");
    Core::UserGameData::carColorId = 1;
    // A fixed seed makes the draws repeatable. If "b" were not excluded, a hundred draws from
    // three names would almost surely hit it.
    Engine::Random::Seed(7);
    for (int i = 0; i < 100; ++i) {
        EXPECT_NE(colors.GetRandomCarColor(), "b");
    }
}

TEST_F(ColorManagerTest, BadFilesNameTheFieldAndKeepTheColours) {
    // A copy, so it can show whether a failed load changed the live list.
    const auto before = colors.bkg_colors;
    const struct {
        const char* text;
        const char* field;
    } cases[] = {
        {"not json", "JSON"},
        {R"({"bkg_colors": []})", "bkg_colors"},
        {R"({"bkg_colors": ["#112233", "blue"]})", "bkg_colors\"[1]"},
        {R"({"bkg_colors": ["#112233"], "CarColorTextures": ["car_red"]})", "CarColorTextures"},
        {R"({"bkg_colors": ["#112233"], "CarColorTextures": ["a", "b"], "YELLOW_ORANGE": "#ff9919",
            "YELLOW": "#ffe626"})",
         "GREEN"},
    };
    for (const auto& c : cases) {
        std::string error;
        const std::string path = WriteFile(c.text);
        EXPECT_FALSE(colors.LoadColors(path, &error)) << c.text;
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_NE(error.find(c.field), std::string::npos) << error;
        EXPECT_EQ(colors.bkg_colors, before);
    }
}

TEST_F(ColorManagerTest, ABrokenAssetFileIsAStartUpProblemAnAbsentOneIsNot) {
    EXPECT_EQ(ColorManager::CheckAssetFile(), std::nullopt) << "the shipped file";
    // The asset root is shared by the whole process. It is put back before the assertions, because
    // a failing ASSERT_TRUE returns at once and would leave later tests on the temporary
    // directory.
    const std::filesystem::path shipped = Core::AssetPaths::Root();
    Core::AssetPaths::SetRoot(platform.dir.Path());
    EXPECT_EQ(ColorManager::CheckAssetFile(), std::nullopt) << "no file: the built-in colours";
    const std::string path = WriteFile(R"({"bkg_colors": ["#112233"], "CarColorTextures": "car_red"})");
    const std::optional<std::string> problem = ColorManager::CheckAssetFile();
    Core::AssetPaths::SetRoot(shipped);
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->find(path), std::string::npos) << *problem;
    EXPECT_NE(problem->find("CarColorTextures"), std::string::npos) << *problem;
}

}  // namespace
