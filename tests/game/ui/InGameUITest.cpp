/*
 * Drives the in-game display of a booted game: the score with its punch, gold colour and count-up,
 * the best score and the start countdown. Most tests call the display's update methods directly,
 * let the game run for a chosen time and read the label's text, colour and scale. Animations
 * outlive the call that starts them, so several tests check that a hide or a new race stops them
 * and leaves the label plain. The last fixture launches a multiplayer race and follows the
 * countdown as the race itself drives it.
 */
#include <gtest/gtest.h>

#include "engine/scene/TextLabel.h"
#include "engine/ui/UiText.h"
#include "game/race/WorldManager.h"
#include "game/track/StartPartController.h"
#include "game/track/TrackManager.h"
#include "game/track/objects/StartGateController.h"
#include "tests/game/ui/UiTestGame.h"

namespace {

class InGameUITest : public ::testing::Test {
protected:
    void SetUp() override { game.Boot(); }

    Engine::UiText& Score() const { return *game.InGame().CurrentScoreLabel; }
    Engine::UiText& Timer() const { return *game.InGame().RaceTimer; }
    // Gold and Plain compare colours exactly, so both are false while the label is fading from one
    // to the other.
    bool Gold() const { return Score().color == game.InGame().boostColor; }
    bool Plain() const { return Score().color == game.InGame().defaultColor; }

    UiTest::UiTestGame game;
};

TEST_F(InGameUITest, InitWritesTheScoresForTheHomeScreen) {
    game.InGame().Init(17, 42);
    EXPECT_EQ(Score().text, "17");
    EXPECT_EQ(game.InGame().BestScoreLabel->text, "最佳：42");
    EXPECT_TRUE(game.InGame().BestScoreLabel->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(Timer().GetSceneObject().ActiveSelf());
    EXPECT_FALSE(game.InGame().RestartButton->ActiveSelf());
    // The best score belongs to the home screen, so it must vanish once driving starts.
    game.Ui().SetState(UI::MenuUIState::IN_GAME);
    EXPECT_FALSE(game.InGame().BestScoreLabel->GetSceneObject().ActiveSelf());
}

TEST_F(InGameUITest, CountdownLabel) {
    struct Step {
        int count;
        bool shown;
        const char* text;
    };
    // 0 before any 3 writes the label without showing it; only 3 shows it and only below 0 hides it.
    const Step steps[] = {{0, false, ""}, {3, true, "3"},  {2, true, "2"}, {1, true, "1"},
                          {0, true, ""},  {-1, false, ""}, {5, false, "5"}};
    // The rows run in order on one label and build on each other. The last row writes \"5\" after
    // -1 has hidden the label: the text changes, yet the label stays hidden.
    for (const Step& step : steps) {
        game.InGame().UpdateRaceTimer(step.count);
        EXPECT_EQ(Timer().GetSceneObject().ActiveSelf(), step.shown) << step.count;
        EXPECT_EQ(Timer().text, step.text) << step.count;
    }
}

TEST_F(InGameUITest, BoostedUpdatesPunchOnceAndStayGoldUntilALaterPlainUpdate) {
    UI::InGameUI& ui = game.InGame();
    ui.UpdateScores(10, true);
    EXPECT_EQ(Score().text, "10");
    EXPECT_TRUE(Gold());
    EXPECT_TRUE(ui.isCurrentScoreScaling);
    game.RunFor(0.1f);
    EXPECT_NE(Score().GetTransform().LocalScale().x, 1.0f) << "punching";

    // A second boost inside the 0.28 s punch starts no new one; the first one's end frees it.
    ui.UpdateScores(20, true);
    EXPECT_TRUE(Gold());
    // 0.1 + 0.2 = 0.3 s since the first boost, just past its 0.28 s punch. Had the second boost
    // started a punch of its own, the label would still be scaling here.
    game.RunFor(0.2f);
    EXPECT_FALSE(ui.isCurrentScoreScaling);
    EXPECT_FLOAT_EQ(Score().GetTransform().LocalScale().x, 1.0f);
    EXPECT_EQ(Score().text, "20");

    // A plain update right after the punch keeps the gold; one after 0.3 s fades it out.
    ui.UpdateScores(21, false);
    // The text changes at once, but the colour is held so that a plain update straight after a
    // boost does not cut the gold short.
    EXPECT_TRUE(ui.isGoldColor);
    game.RunFor(0.35f);
    EXPECT_TRUE(Gold());
    ui.UpdateScores(22, false);
    // The flag drops as soon as the fade begins, while the colour itself takes until the end of
    // the next wait.
    EXPECT_FALSE(ui.isGoldColor);
    game.RunFor(0.25f);
    EXPECT_TRUE(Plain());
    EXPECT_EQ(Score().text, "22");
}

TEST_F(InGameUITest, BonusCountsUpInGoldAndEndsPlain) {
    // Two numbers select the form that counts from the first to the second; a bool as second
    // argument selects the immediate update used elsewhere.
    game.InGame().UpdateScores(100.7f, 250.2f);
    EXPECT_TRUE(Gold());
    game.RunFor(1.0f);
    // Read as a number because the exact value depends on the frame; it must lie strictly between
    // start and end.
    const int midway = std::stoi(Score().text);
    EXPECT_GT(midway, 100);
    EXPECT_LT(midway, 250);
    game.RunFor(1.5f);
    // The fraction of 250.2 is dropped from the label.
    EXPECT_EQ(Score().text, "250");
    EXPECT_TRUE(Plain());
    EXPECT_FLOAT_EQ(Score().GetTransform().LocalScale().x, 1.0f);
}

TEST_F(InGameUITest, HideStopsAPunchAndRestoresTheLabel) {
    game.InGame().UpdateScores(10, true);
    game.RunFor(0.1f);
    game.InGame().Hide(false);
    EXPECT_TRUE(Plain());
    EXPECT_FLOAT_EQ(Score().GetTransform().LocalScale().x, 1.0f);
    // Waits past the punch's normal end: a punch that was still running would have changed the
    // scale again.
    game.RunFor(0.5f);
    EXPECT_FLOAT_EQ(Score().GetTransform().LocalScale().x, 1.0f);
}

TEST_F(InGameUITest, ANewRaceStopsACountUpFromTheLastOne) {
    game.InGame().UpdateScores(0.0f, 500.0f);
    game.RunFor(0.5f);
    game.InGame().Init(0, 0);
    // With the 0.5 s before, this matches the 2.5 s after which the bonus test finds its count
    // finished, so a count that survived Init would have overwritten the 0.
    game.RunFor(2.0f);
    EXPECT_EQ(Score().text, "0");
    EXPECT_TRUE(Plain());
}

class MultiplayerCountdownTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.Launch().race = 3;
        game.Boot();
    }
    UiTest::UiTestGame game;
};

// The gate's race label stands where the digits are seen: it is gone while they count and back after.
TEST_F(MultiplayerCountdownTest, TheRaceStartShowsThreeTwoOneThenBlankThenNothing) {
    ASSERT_TRUE(game.World().isMultiplayerRace);
    const GamePlay::Track::StartPartController* start = game.World().Track->StartPart();
    // The gate and its label are pointers, checked here before the reference below is taken.
    ASSERT_TRUE(start && start->StartGates && start->StartGates->RaceNumLabel);
    const Engine::TextLabel& gateLabel = *start->StartGates->RaceNumLabel;
    game.Home().OnStartButton();
    EXPECT_EQ(game.Ui().currentState, UI::MenuUIState::IN_GAME);
    Engine::UiText& timer = *game.InGame().RaceTimer;
    const struct {
        bool shown;
        const char* text;
        // The gate label stays transparent through the blank tick too and returns when the timer
        // is hidden, not when its text goes empty.
        float gateAlpha;
    } ticks[] = {{true, "3", 0}, {true, "2", 0}, {true, "1", 0}, {true, "", 0}, {false, "", 1}};
    // Sampled halfway between the 0.8 s ticks.
    game.RunFor(0.4f);
    for (const auto& tick : ticks) {
        game.RunFor(0.8f);
        EXPECT_EQ(timer.GetSceneObject().ActiveSelf(), tick.shown);
        EXPECT_EQ(timer.text, tick.text);
        EXPECT_FLOAT_EQ(gateLabel.color.w, tick.gateAlpha) << "at \"" << tick.text << "\"";
    }
}

}  // namespace
