#include <gtest/gtest.h>

#include "engine/scene/Rigidbody.h"
#include "engine/ui/UiText.h"
#include "game/cars/CarController.h"
#include "game/ui/misc/MultiplayerFinishBlock.h"
#include "tests/game/ui/UiTestGame.h"

namespace {

using UI::MenuUIState;

// A race is about 25 s of game time; this is a few races' worth of frames.
constexpr int MAX_FRAMES = 60 * 60;

// Plays the game the way a player does, only through taps on the real buttons, with the autopilot
// at the wheel.
class UiJourneyTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.Launch().autopilot = true;
        game.Boot();
    }

    void TapStart() {
        ASSERT_EQ(game.Ui().currentState, MenuUIState::HOME_SCREEN);
        ASSERT_TRUE(game.Home().StartButton->ActiveSelf());
        game.Tap(*game.Home().StartButton);
        ASSERT_EQ(game.Ui().currentState, MenuUIState::IN_GAME);
        EXPECT_FALSE(game.Home().StartButton->ActiveSelf());
    }
    // Runs the race until the end screen; with `fall` the car is thrown off the road once it moves.
    void RaceToTheEnd(bool fall) {
        bool pushed = false;
        for (int i = 0; i < MAX_FRAMES && !game.InState("GameOverState"); ++i) {
            game.Frame();
            GamePlay::Cars::CarController& car = *game.World().PlayerCar;
            if (fall && !pushed && car.isActive && car.speed > 4.0f) {
                car.Body()->SetPosition(car.GetTransform().Position() + car.GetTransform().Right() * 60.0f);
                pushed = true;
            }
        }
        ASSERT_TRUE(game.InState("GameOverState")) << "race did not end";
        EXPECT_EQ(game.Ui().currentState, MenuUIState::END_GAME);
        game.RunFor(0.4f);
    }
    void TapAndExpectHome(Engine::SceneObject& button, int race) {
        ASSERT_TRUE(button.ActiveInHierarchy());
        game.Tap(button);
        EXPECT_TRUE(game.InState("GamePlayState"));
        EXPECT_EQ(game.Ui().currentState, MenuUIState::HOME_SCREEN);
        EXPECT_FALSE(game.End().GetSceneObject().ActiveSelf());
        EXPECT_EQ(game.Score().currentRace, race);
        game.RunFor(0.5f);
    }

    UiTest::UiTestGame game;
};

TEST_F(UiJourneyTest, TwoWonRacesThenALostOneRetriedAndSkipped) {
    for (int race = 1; race <= 2; ++race) {
        SCOPED_TRACE(race);
        EXPECT_EQ(game.InGame().BestScoreLabel->text.rfind("最佳：", 0), 0u);
        TapStart();
        RaceToTheEnd(false);
        ASSERT_TRUE(game.End().LevelCompleted->ActiveSelf());
        EXPECT_EQ(game.End().MessageLabel->text,
                  "<size=60>名次 " + std::to_string(race) + "</size>\n<color=#5fc256>完成</color>");
        EXPECT_EQ(game.Saved("cl"), race + 1);
        TapAndExpectHome(*game.End().LevelCompleted->Find("NextButton"), race + 1);
        EXPECT_EQ(game.InGame().BestScoreLabel->text, "最佳：" + std::to_string(game.Saved("bs")));
    }

    // Race 3 races a bot; falling off shows the failed panel even though the bot drives on.
    TapStart();
    RaceToTheEnd(true);
    ASSERT_TRUE(game.End().LevelFailed->ActiveSelf());
    EXPECT_FALSE(game.End().MultiplayerFinish->GetSceneObject().ActiveSelf());
    EXPECT_EQ(game.Saved("cs"), 0);
    TapAndExpectHome(*game.End().LevelFailed->Find("RetryButton"), 3);
    EXPECT_EQ(game.Saved("cl"), 3);

    TapStart();
    RaceToTheEnd(true);
    ASSERT_TRUE(game.End().LevelFailed->ActiveSelf());
    TapAndExpectHome(*game.End().LevelFailed->Find("SkipButton"), 4);
    EXPECT_EQ(game.Saved("cl"), 4);
}

}  // namespace
