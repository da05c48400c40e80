/*
 * Boots the whole game for each test and checks which screens and cover are visible after calls on
 * the UI manager. The fixture's small readers look at the live scene objects, so a check sees what
 * a call or the frames run since then have changed. Fades and their callbacks advance only while
 * frames run, so the tests call the manager, step game time, then check.
 */
#include <gtest/gtest.h>

#include "engine/ui/UiImage.h"
#include "tests/game/ui/UiTestGame.h"

namespace {

using UI::MenuUIState;

class UIManagerTest : public ::testing::Test {
protected:
    void SetUp() override { game.Boot(); }

    bool HomeShown() const { return game.Home().StartButton->ActiveSelf(); }
    bool EndShown() const { return game.End().GetSceneObject().ActiveSelf(); }
    Engine::SceneObject& Cover() const { return game.Ui().ScreenCover->GetSceneObject(); }

    UiTest::UiTestGame game;
};

TEST_F(UIManagerTest, BootShowsTheHomeScreenAndFadesTheCover) {
    EXPECT_EQ(game.Ui().currentState, MenuUIState::HOME_SCREEN);
    EXPECT_TRUE(HomeShown());
    EXPECT_FALSE(EndShown());
    EXPECT_TRUE(Cover().ActiveSelf());
    game.RunFor(0.7f);
    EXPECT_FALSE(Cover().ActiveSelf());
}

// Each row switches from the state the previous row left.
TEST_F(UIManagerTest, StateSwitches) {
    struct Step {
        MenuUIState to;
        bool home;
        bool end;
    };
    // The order of the rows matters, because the same target gives different screens after
    // different histories. HOME_SCREEN hides the end screen in row 2, coming from END_GAME, but
    // leaves it up in row 8, because row 7 went through NON.
    const Step steps[] = {
        {MenuUIState::IN_GAME, false, false},
        {MenuUIState::END_GAME, false, true},
        {MenuUIState::HOME_SCREEN, true, false},
        {MenuUIState::NON, true, false},
        // After NON the in-game switch does not know the home screen is up, so it stays.
        {MenuUIState::IN_GAME, true, false},
        {MenuUIState::HOME_SCREEN, true, false},
        {MenuUIState::END_GAME, true, true},
        {MenuUIState::NON, true, true},
        {MenuUIState::HOME_SCREEN, true, true},
    };
    int row = 0;
    for (const Step& step : steps) {
        game.Ui().SetState(step.to);
        EXPECT_EQ(game.Ui().currentState, step.to) << "row " << row;
        EXPECT_EQ(HomeShown(), step.home) << "row " << row;
        EXPECT_EQ(EndShown(), step.end) << "row " << row;
        ++row;
    }
}

TEST_F(UIManagerTest, HideCoverOnAnInactiveCoverDoesNothing) {
    // Lets the fade from boot finish first; otherwise the cover would still be active and this
    // case would not be reached.
    game.RunFor(0.7f);
    ASSERT_FALSE(Cover().ActiveSelf());
    int calls = 0;
    game.Ui().HideCover([&] { calls++; }, false);
    game.Ui().HideCover([&] { calls++; }, true);
    game.RunFor(1.0f);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(Cover().ActiveSelf());
}

TEST_F(UIManagerTest, CoverFadesWithItsCallbackOnlyWhenNotImmediate) {
    game.RunFor(0.7f);
    int shown = 0;
    game.Ui().ShowCover([&] { shown++; }, false, 0.1f);
    EXPECT_TRUE(Cover().ActiveSelf());
    game.RunFor(0.5f);
    EXPECT_EQ(shown, 1);
    EXPECT_FLOAT_EQ(game.Ui().ScreenCover->Alpha(), 1.0f);

    int hidden = 0;
    game.Ui().HideCover([&] { hidden++; }, false);
    // With the 0.4 s wait, 0.3 s is still too early even if RunFor oversteps by a frame. The next
    // 0.4 s brings the total to about 0.7 s, enough for the wait and the fade.
    game.RunFor(0.3f);
    EXPECT_EQ(hidden, 0) << "waits 0.4 s before fading";
    EXPECT_TRUE(Cover().ActiveSelf());
    game.RunFor(0.4f);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(Cover().ActiveSelf());

    game.Ui().ShowCover([&] { shown++; }, true, 0.0f);
    EXPECT_FLOAT_EQ(game.Ui().ScreenCover->Alpha(), 1.0f);
    game.Ui().HideCover([&] { hidden++; }, true);
    // The immediate calls must leave both counters at 1, and the extra second would expose a
    // callback that was merely delayed.
    game.RunFor(1.0f);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(Cover().ActiveSelf());
}

}  // namespace
