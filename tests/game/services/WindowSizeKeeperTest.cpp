/*
 * Checks that a saved window size is requested once at the start, and that a new size is saved
 * only after the window has stopped changing. Tests prepare the static user data, add the keeper,
 * step frames, and then look at the window's request or at the settings.
 */
#include "game/services/WindowSizeKeeper.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/runtime/AppWindow.h"
#include "game/core/UserGameData.h"
#include "support/game/FakePlatform.h"

namespace {

using Core::UserGameData;

class WindowSizeKeeperTest : public ::testing::Test {
protected:
    // Time is shared by the whole process, so each test starts its clock afresh.
    void SetUp() override { Engine::Time::Reset(); }
    void Start() { scene.CreateObject("Keeper").AddComponent<Services::WindowSizeKeeper>(); }
    void RunFor(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60) {
            scene.Step(1.0f / 60);
        }
    }
    TestSupport::FakePlatform platform;
    Engine::Scene scene;
    Engine::AppWindow& window = scene.Extension<Engine::AppWindow>();
};

TEST_F(WindowSizeKeeperTest, TheSavedSizeIsAskedForOnTheFirstFrame) {
    UserGameData::windowWidth = 720;
    UserGameData::windowHeight = 1280;
    UserGameData::SaveSettings();
    Start();
    RunFor(0.1f);
    EXPECT_EQ(window.TakeRequest(), glm::ivec2(720, 1280));
    RunFor(0.1f);
    // The first TakeRequest removed the request, so a second one could only come from the keeper
    // asking again.
    EXPECT_FALSE(window.TakeRequest()) << "asked once";
}

TEST_F(WindowSizeKeeperTest, NoSavedSizeAsksForNothing) {
    UserGameData::ResetToDefaults();
    Start();
    RunFor(0.1f);
    EXPECT_FALSE(window.TakeRequest());
}

TEST_F(WindowSizeKeeperTest, ADragIsSavedOnceItSettles) {
    UserGameData::ResetToDefaults();
    Start();
    RunFor(0.1f);
    // Seven sizes arrive 0.05 s apart, each before the last has settled.
    for (int w = 540; w <= 600; w += 10) {
        window.ReportResized({w, 1000});
        RunFor(0.05f);
    }
    EXPECT_EQ(UserGameData::windowWidth, 0) << "still moving";
    RunFor(Services::WindowSizeKeeper::SETTLE_SECONDS + 0.1f);
    // Clears the values in memory, so the 600 and 1000 must come from storage.
    UserGameData::ResetToDefaults();
    UserGameData::LoadData();
    EXPECT_EQ(UserGameData::windowWidth, 600);
    EXPECT_EQ(UserGameData::windowHeight, 1000);
}

}  // namespace
