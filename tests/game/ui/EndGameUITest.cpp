/*
 * Checks which panel the end screen shows for each kind of race result, what it says and how its
 * continue dialog times the decline button. The tests set the result fields on the world and score
 * managers directly and then switch the menu state, without passing through the game over state.
 * Shown turns the panels' active flags into a list, which lets one comparison prove both that the
 * right panel is up and that the others are hidden. Time is advanced by running the game, as the
 * fade and the dialog's delay depend on it.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiText.h"
#include "game/cars/CarController.h"
#include "game/cars/PositionController.h"
#include "game/ui/buttons/LevelContinueDialog.h"
#include "game/ui/misc/LevelsProgressBar.h"
#include "game/ui/misc/MultiplayerFinishBlock.h"
#include "tests/game/ui/UiTestGame.h"

namespace {

// Shown lists panels in this order, which matters when its result is compared as a vector.
enum class Panel { Completed, Failed, Continue, Results };

class EndGameUITest : public ::testing::Test {
protected:
    void SetUp() override {
        game.Launch().race = 4;
        game.Boot();
    }

    // Collects the active panels instead of stopping at the first, so two panels open at once give
    // a longer list and fail the comparison.
    std::vector<Panel> Shown() const {
        const UI::EndGameUI& end = game.End();
        std::vector<Panel> shown;
        if (end.LevelCompleted->ActiveSelf()) {
            shown.push_back(Panel::Completed);
        }
        if (end.LevelFailed->ActiveSelf()) {
            shown.push_back(Panel::Failed);
        }
        if (end.LevelContinue->GetSceneObject().ActiveSelf()) {
            shown.push_back(Panel::Continue);
        }
        if (end.MultiplayerFinish->GetSceneObject().ActiveSelf()) {
            shown.push_back(Panel::Results);
        }
        return shown;
    }

    UiTest::UiTestGame game;
};

TEST_F(EndGameUITest, PanelForEachWayARaceEnds) {
    struct Case {
        const char* name;
        bool multiplayer;
        bool finished;
        bool win;
        Panel panel;
    };
    const Case cases[] = {
        {"single win", false, true, true, Panel::Completed},
        {"single loss", false, false, false, Panel::Failed},
        {"multiplayer win", true, true, true, Panel::Results},
        {"multiplayer finished behind", true, true, false, Panel::Results},
        // Others finishing does not make the player's race a finish.
        {"multiplayer not finished", true, false, false, Panel::Failed},
    };
    for (const Case& c : cases) {
        game.World().isMultiplayerRace = c.multiplayer;
        game.Score().isFinished = c.finished;
        game.Score().isWin = c.win;
        // A winner gets place 1 and a player who finished behind gets 2; an unfinished race gets
        // 50, far from both.
        game.Score().finishPlace = c.finished ? (c.win ? 1 : 2) : 50;
        game.Ui().SetState(UI::MenuUIState::END_GAME);
        EXPECT_EQ(Shown(), std::vector<Panel>{c.panel}) << c.name;
        // The content starts transparent and must be fully opaque within 0.4 s.
        EXPECT_FLOAT_EQ(game.End().Content->alpha, 0.0f) << c.name;
        game.RunFor(0.4f);
        EXPECT_FLOAT_EQ(game.End().Content->alpha, 1.0f) << c.name;
        // Going home hides the screen, so the next case opens it afresh and its fade starts from 0
        // again.
        game.Ui().SetState(UI::MenuUIState::HOME_SCREEN);
        EXPECT_FALSE(game.End().GetSceneObject().ActiveSelf()) << c.name;
    }
}

TEST_F(EndGameUITest, AWonRaceNamesTheRaceJustCompletedAndShowsTheLevelBar) {
    game.World().isMultiplayerRace = false;
    game.Score().isWin = true;
    game.Score().currentRace = 5;  // already moved past the won race 4
    game.Ui().SetState(UI::MenuUIState::END_GAME);
    // The label takes the race before the current one: 5 - 1 = 4.
    EXPECT_EQ(game.End().MessageLabel->text, "<size=60>名次 4</size>\n<color=#5fc256>完成</color>");
    EXPECT_TRUE(game.InGame().LevelsProgress->GetSceneObject().ActiveSelf());
}

TEST_F(EndGameUITest, TheFailedPanelOffersRetryAndSkip) {
    game.World().isMultiplayerRace = false;
    game.Score().isWin = false;
    game.Ui().SetState(UI::MenuUIState::END_GAME);
    ASSERT_EQ(Shown(), std::vector<Panel>{Panel::Failed});
    // ActiveInHierarchy also requires the parents to be active, so a button enabled inside a
    // hidden panel would not pass.
    EXPECT_TRUE(game.End().LevelFailed->Find("RetryButton")->ActiveInHierarchy());
    EXPECT_TRUE(game.End().LevelFailed->Find("SkipButton")->ActiveInHierarchy());
}

TEST_F(EndGameUITest, TheContinueDialogOffersItsDeclineButtonOnlyAfterItsDelay) {
    game.Ui().SetState(UI::MenuUIState::END_GAME);
    game.End().ShowFailed(true);
    ASSERT_EQ(Shown(), std::vector<Panel>{Panel::Continue});
    Engine::SceneObject& no = *game.End().LevelContinue->NoButton;
    EXPECT_FALSE(no.ActiveSelf());
    // The two checks enclose the delay: the button is still hidden after 2.0 s and present after
    // 2.3 s.
    game.RunFor(2.0f);
    EXPECT_FALSE(no.ActiveSelf());
    game.RunFor(0.3f);
    ASSERT_TRUE(no.ActiveSelf());
    // Declining closes the dialog and falls back to the failed panel with its retry and skip
    // buttons.
    game.Tap(no);
    EXPECT_EQ(Shown(), std::vector<Panel>{Panel::Failed});
}

TEST_F(EndGameUITest, AHiddenDialogDoesNotShowItsDeclineButtonLater) {
    game.Ui().SetState(UI::MenuUIState::END_GAME);
    game.End().ShowFailed(true);
    game.RunFor(1.0f);
    game.End().LevelContinue->Hide();
    // Together with the first second this makes 3.0 s, past the point where the button would have
    // appeared had the dialog stayed open.
    game.RunFor(2.0f);
    // The object is switched on directly, not through ShowFailed, so no new showing begins and the
    // button's flag reveals whether the old delay went on running.
    game.End().LevelContinue->GetSceneObject().SetActive(true);
    EXPECT_FALSE(game.End().LevelContinue->NoButton->ActiveSelf());
}

}  // namespace
