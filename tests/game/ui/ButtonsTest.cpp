/*
 * Boots the game, brings a race to its end screen and leaves that screen through one of its
 * buttons, then checks where the player lands and what was kept. EndRace writes the result into
 * the score manager and enters the game over state, which opens the end screen; a tap or a video
 * callback then leads back to the play state. Checks compare the running score and race number
 * with the saved values. A second fixture launches straight into a given race to test the restart
 * button during driving.
 */
#include <gtest/gtest.h>

#include "engine/ui/UiText.h"
#include "game/states/GameOverState.h"
#include "game/ui/buttons/BackToHomeButton.h"
#include "game/ui/buttons/LevelContinueDialog.h"
#include "game/ui/buttons/ReviveButton.h"
#include "game/ui/buttons/SkipRaceButton.h"
#include "tests/game/ui/UiTestGame.h"

namespace {

using UI::MenuUIState;

// Race 2 is saved; each test ends it as won or lost and leaves the end screen by a button.
class ButtonsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The saved values must be in place before Boot, as the game starts from them.
        game.platform.database->SetInt("cl", 2);
        game.platform.database->SetInt("cs", 40);
        game.Boot();
    }

    // The result is written before the state change because entering the state acts on it. A
    // failing ASSERT returns from this helper alone, not from the test that called it.
    void EndRace(bool won) {
        game.Score().currentScores = 75;
        game.Score().isWin = won;
        game.Score().isFinished = won;
        Core::Managers::Game()->SetState<Core::GameOverState>();
        ASSERT_EQ(game.Ui().currentState, MenuUIState::END_GAME);
    }
    Engine::SceneObject& Failed(const char* button) const { return *game.End().LevelFailed->Find(button); }
    Engine::UiButton& ButtonOf(Engine::SceneObject& object) const {
        return *object.GetComponent<Engine::UiButton>();
    }
    // The play state by itself is not enough: after a revive the game is in that state too, but
    // already driving. The menu state and the visible start button tell the two apart.
    bool OnHomeScreen() const {
        return game.InState("GamePlayState") && game.Ui().currentState == MenuUIState::HOME_SCREEN &&
               game.Home().StartButton->ActiveSelf();
    }

    UiTest::UiTestGame game;
};

TEST_F(ButtonsTest, NextAfterAWinBuildsTheNextRaceOnceOnly) {
    EndRace(true);
    Engine::SceneObject& next = *game.End().LevelCompleted->Find("NextButton");
    game.Tap(next);
    EXPECT_TRUE(OnHomeScreen());
    EXPECT_EQ(game.Score().currentRace, 3);
    EXPECT_FALSE(ButtonOf(next).interactable);
    // A second click before anything else happens must not build yet another race.
    game.Score().currentRace = 99;
    // 99 is a marker: building another race would replace it. Click is called on the button
    // directly because the end screen has already been left.
    ButtonOf(next).Click();
    EXPECT_EQ(game.Score().currentRace, 99);
}

TEST_F(ButtonsTest, TheNextButtonRewritesItsLabelOnEveryShowing) {
    EndRace(true);
    Engine::SceneObject& next = *game.End().LevelCompleted->Find("NextButton");
    auto& button = *next.GetComponent<UI::Buttons::BackToHomeButton>();
    // The marker text shows that the label is written again when the object is switched off and
    // on, not just when it is first created.
    button.ButtonLabel->text = "?";
    next.SetActive(false);
    next.SetActive(true);
    EXPECT_EQ(button.ButtonLabel->text, "下一场比赛");
    EXPECT_TRUE(ButtonOf(next).interactable);
}

TEST_F(ButtonsTest, RetryWithoutALabelRebuildsTheSameRace) {
    EndRace(false);
    // The loss itself has already cleared the saved score, before a button is pressed.
    EXPECT_EQ(game.Saved("cs"), 0);
    game.Tap(Failed("RetryButton"));
    EXPECT_TRUE(OnHomeScreen());
    EXPECT_EQ(game.Score().currentRace, 2);
    EXPECT_EQ(game.Saved("cl"), 2);
}

TEST_F(ButtonsTest, SkipMovesToTheNextRaceAndIsReadyAgainForTheNextLoss) {
    EndRace(false);
    game.Tap(Failed("SkipButton"));
    EXPECT_TRUE(OnHomeScreen());
    EXPECT_EQ(game.Saved("cl"), 3);
    EXPECT_EQ(game.Score().currentRace, 3);
    // The second loss reuses the same button object, which the first tap may have locked. It has
    // to be usable again, and the saved race moves from 2 to 3 and then to 4.
    EndRace(false);
    ASSERT_TRUE(Failed("SkipButton").ActiveInHierarchy());
    EXPECT_TRUE(ButtonOf(Failed("SkipButton")).IsInteractable());
    game.Tap(Failed("SkipButton"));
    EXPECT_EQ(game.Saved("cl"), 4);
}

TEST_F(ButtonsTest, ADeclinedVideoStillLeavesTheEndScreenWithTheRaceUnchanged) {
    EndRace(false);
    // Calls the video's completion callback with false in place of a tap, which gives the declined
    // outcome directly.
    Failed("SkipButton").GetComponent<UI::Buttons::SkipRaceButton>()->OnRVComplete(false);
    EXPECT_TRUE(OnHomeScreen());
    EXPECT_EQ(game.Saved("cl"), 2);
    EXPECT_EQ(game.Score().currentScores, 0.0f);
}

TEST_F(ButtonsTest, ReviveRestoresTheScoreAndStartsAtOnce) {
    EndRace(false);
    // Passing true opens the continue dialog, where the revive button sits, in place of the plain
    // failed panel.
    game.End().ShowFailed(true);
    Engine::SceneObject& revive = *game.End().LevelContinue->GetSceneObject().Find("ReviveButton");
    game.Tap(revive);
    EXPECT_TRUE(game.InState("GamePlayState"));
    EXPECT_EQ(game.Ui().currentState, MenuUIState::IN_GAME) << "no start button after a continue";
    // The loss had set the saved score to 0, so finding 75 in both places shows that the revive
    // brings back the score from before the loss and stores it.
    EXPECT_EQ(game.Score().currentScores, 75.0f);
    EXPECT_EQ(game.Saved("cs"), 75);
    // The flag must be used up by this restart, or a later race would still count as a continued
    // one.
    EXPECT_FALSE(game.Score().IsRestartFromCheckpoint);
}

TEST_F(ButtonsTest, ADeclinedReviveGoesHomeWithTheLossKept) {
    EndRace(false);
    game.End().ShowFailed(true);
    game.End()
        .LevelContinue->GetSceneObject()
        .Find("ReviveButton")
        ->GetComponent<UI::Buttons::ReviveButton>()
        ->OnRVComplete(false);
    EXPECT_TRUE(OnHomeScreen());
    EXPECT_EQ(game.Score().currentScores, 0.0f);
    EXPECT_EQ(game.Score().currentRace, 2);
}

class RestartButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.Launch().race = 15;
        game.Boot();
    }
    UiTest::UiTestGame game;
};

TEST_F(RestartButtonTest, OnAPlatformBonusTrackItRebuildsTheSameRace) {
    Engine::SceneObject& restart = *game.InGame().RestartButton;
    EXPECT_FALSE(restart.ActiveSelf()) << "hidden on the home screen";
    game.Tap(*game.Home().StartButton);
    ASSERT_EQ(game.Ui().currentState, MenuUIState::IN_GAME);
    ASSERT_TRUE(restart.ActiveSelf());
    // Lets the race run for a while so that the restart leaves a race in progress.
    game.RunFor(2.0f);
    game.Tap(restart);
    EXPECT_TRUE(game.InState("GamePlayState"));
    EXPECT_EQ(game.Ui().currentState, MenuUIState::HOME_SCREEN);
    EXPECT_EQ(game.Score().currentRace, 15);
    EXPECT_FALSE(restart.ActiveSelf());
    // This fixture saves nothing before Boot, so -1 shows that neither the launch nor the restart
    // stored a race number.
    EXPECT_EQ(game.Saved("cl"), -1) << "nothing recorded";
}

}  // namespace
