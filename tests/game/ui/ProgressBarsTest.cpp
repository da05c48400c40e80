/*
 * Puts the two progress bars on a bare HUD scene, sets the race number by hand and moves time
 * forward in steps to look at animations before, during and after they run. The level bar groups
 * races by five and marks the current one, while the race bar eases its fill toward the progress
 * it is given. Most timing checks come in pairs, one just before a step is due and one after it.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/ui/misc/LevelProgressBlock.h"
#include "game/ui/misc/LevelsProgressBar.h"
#include "game/ui/misc/RaceProgressBar.h"
#include "game/ui/misc/RaceProgressBlock.h"
#include "tests/game/ui/HudTestScene.h"

namespace {

using UI::Misc::LevelProgressBlock;
using UI::Misc::LevelsProgressBar;
using UI::Misc::RaceProgressBar;

class LevelsProgressBarTest : public ::testing::Test {
protected:
    LevelProgressBlock& Block(int i) { return *bar.Blocks[static_cast<size_t>(i)]; }
    bool Framed(int i) { return Block(i).Frame->ActiveSelf(); }
    // Told by colour, so a block counts as completed once its animation has brought it to exactly
    // this colour.
    bool Completed(int i) { return Block(i).Background->color == bar.completedBlockColor; }

    TestSupport::HudTestScene hud;
    // The bar is created on the scene's canvas, so it has to be declared after the scene: members
    // are built in the order they are declared.
    LevelsProgressBar& bar = LevelsProgressBar::Create(hud.canvas);
};

TEST_F(LevelsProgressBarTest, BlocksSpanTheBarAndTheFillStopsShortOfEachBlock) {
    ASSERT_FLOAT_EQ(bar.width, 560.0f);
    ASSERT_EQ(bar.Blocks.size(), 5u);
    // Five blocks on 560 units leave four gaps of 140, starting at half the width to the left.
    const float positions[] = {-280, -140, 0, 140, 280};
    // The fill ends 31 units before a block's centre: block 1 is 140 units along the bar, and 140
    // - 31 = 109. Block 0 is at the very start and takes 0.
    const float percents[] = {0.0f, 109.0f / 560, 249.0f / 560, 389.0f / 560, 529.0f / 560};
    for (int id = 0; id < 5; ++id) {
        EXPECT_FLOAT_EQ(bar.GetBlockPos(id), positions[id]) << id;
        EXPECT_FLOAT_EQ(Block(id).rectTransform->anchoredPosition.x, positions[id]) << id;
        EXPECT_NEAR(bar.GetPercent(id), percents[id], 1e-6f) << id;
    }
    EXPECT_FALSE(bar.GetSceneObject().ActiveSelf()) << "parked hidden at creation";
    EXPECT_FLOAT_EQ(bar.rectTransform->anchoredPosition.y, LevelsProgressBar::HIDDEN_Y);
    EXPECT_TRUE(Block(4).BlockIcon->ActiveSelf());
    EXPECT_FALSE(Block(4).NumberLabel->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(Block(4).Background->Enabled()) << "the bonus block shows its icon only";
}

TEST_F(LevelsProgressBarTest, ShowNumbersTheGroupAndFramesTheCurrentRace) {
    struct StateCase {
        int race;
        int firstNumber;
        int current;
    };
    // Race 7 lies in the group 6 to 10 and is its second race, so the first number is 6 and the
    // current index 1. Race 45 closes the group that starts at 41, hence index 4.
    for (const StateCase c : {StateCase{1, 1, 0}, StateCase{4, 1, 3}, StateCase{5, 1, 4}, StateCase{7, 6, 1},
                              StateCase{45, 41, 4}}) {
        hud.score.currentRace = c.race;
        bar.Show();
        EXPECT_TRUE(bar.GetSceneObject().ActiveSelf());
        EXPECT_FLOAT_EQ(bar.rectTransform->anchoredPosition.y, LevelsProgressBar::SHOWN_Y);
        EXPECT_FLOAT_EQ(bar.Fill->fillAmount, bar.GetPercent(c.current)) << "race " << c.race;
        // Stops at four because the fifth block has an icon in place of a number.
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(Block(i).NumberLabel->text, std::to_string(c.firstNumber + i)) << "race " << c.race;
        }
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(Framed(i), i == c.current) << "race " << c.race << " block " << i;
            // The current block is coloured as completed too, not just those before it.
            EXPECT_EQ(Completed(i), i <= c.current) << "race " << c.race << " block " << i;
        }
    }
}

TEST_F(LevelsProgressBarTest, WinningRaceFourFillsTowardTheBonusBlockAndSelectsIt) {
    hud.score.currentRace = 4;
    // Gives the bar the state it had before the win, from which the animation sets out.
    bar.Show();
    hud.score.currentRace = 5;  // the won race has already advanced the number
    bar.Show(true);
    // The checks are at 1.3 s, 2.0 s and 2.3 s in all: before the fill starts, after it has
    // arrived, and after the new block has taken its colour.
    hud.Seconds(1.3f);
    EXPECT_FLOAT_EQ(bar.Fill->fillAmount, bar.GetPercent(3)) << "the fill waits 1.4 s";
    EXPECT_FALSE(Framed(3)) << "the won block lost its frame when its punch started at 0.7 s";
    hud.Seconds(0.7f);
    EXPECT_FLOAT_EQ(bar.Fill->fillAmount, bar.GetPercent(4));
    EXPECT_TRUE(Framed(4));
    hud.Seconds(0.3f);
    EXPECT_EQ(Block(4).Background->color, bar.completedBlockColor);
    EXPECT_FLOAT_EQ(bar.rectTransform->anchoredPosition.y, LevelsProgressBar::SHOWN_Y);
}

TEST_F(LevelsProgressBarTest, WinningTheBonusRaceOnlyPunchesItsBlock) {
    hud.score.currentRace = 5;
    bar.Show();
    // Race 6 belongs to the next group, but the won race was 5, so the animation has to stay on
    // the old group and its last block. There is no further block to fill toward.
    hud.score.currentRace = 6;
    bar.Show(true);
    hud.Seconds(2.5f);
    EXPECT_FLOAT_EQ(bar.Fill->fillAmount, bar.GetPercent(4));
    EXPECT_FALSE(Framed(4));
    EXPECT_FLOAT_EQ(Block(4).GetTransform().LocalScale().x, 1.0f) << "the punch ends where it began";
    // A plain Show is what moves the bar on to races 6 to 10.
    bar.Show();
    EXPECT_EQ(Block(0).NumberLabel->text, "6") << "the next home screen shows the next group";
}

TEST_F(LevelsProgressBarTest, HideSlidesUpThenSwitchesOff) {
    bar.Show();
    bar.Hide();
    hud.Seconds(0.3f);
    // Still active halfway, because switching off at once would hide the slide.
    EXPECT_TRUE(bar.GetSceneObject().ActiveSelf());
    EXPECT_GT(bar.rectTransform->anchoredPosition.y, LevelsProgressBar::SHOWN_Y);
    hud.Seconds(0.3f);
    EXPECT_FALSE(bar.GetSceneObject().ActiveSelf());
    EXPECT_FLOAT_EQ(bar.rectTransform->anchoredPosition.y, LevelsProgressBar::HIDDEN_Y);
}

class RaceProgressBarTest : public ::testing::Test {
protected:
    TestSupport::HudTestScene hud;
    RaceProgressBar& bar = RaceProgressBar::Create(hud.canvas);
};

TEST_F(RaceProgressBarTest, EndBlocksSitThirtyUnitsOutsideTheBar) {
    ASSERT_FLOAT_EQ(bar.width, 600.0f);
    ASSERT_EQ(bar.Blocks.size(), 2u);
    // Half the width is 300, and 30 more puts the block at -330.
    EXPECT_FLOAT_EQ(bar.Blocks[0]->rectTransform->anchoredPosition.x, -330.0f);
    EXPECT_FLOAT_EQ(bar.Blocks[1]->rectTransform->anchoredPosition.x, 330.0f);
    EXPECT_TRUE(bar.Blocks[0]->NumberLabel->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(bar.Blocks[0]->FinishIcon->ActiveSelf());
    EXPECT_TRUE(bar.Blocks[1]->FinishIcon->ActiveSelf());
    EXPECT_FALSE(bar.GetSceneObject().ActiveSelf());
}

TEST_F(RaceProgressBarTest, ShowFadesInWithTheRaceNumberAndAnEmptyFill) {
    hud.score.currentRace = 12;
    // A leftover from an earlier race, which Show has to clear.
    bar.Fill->fillAmount = 0.8f;
    bar.Show();
    EXPECT_EQ(bar.Blocks[0]->NumberLabel->text, "12");
    EXPECT_FLOAT_EQ(bar.Fill->fillAmount, 0.0f);
    EXPECT_FLOAT_EQ(bar.canvas->alpha, 0.0f);
    hud.Seconds(0.55f);
    EXPECT_FLOAT_EQ(bar.canvas->alpha, 1.0f);
}

TEST_F(RaceProgressBarTest, FillEasesFivePercentPerUpdate) {
    bar.Show();
    // Each call covers 5% of what is left: 0.05, then 0.05 + 0.95 * 0.05 = 0.0975, then 0.0975 +
    // 0.9025 * 0.05 = 0.142625.
    const std::vector<float> expected = {0.05f, 0.0975f, 0.142625f};
    for (float value : expected) {
        bar.UpdateProgress(1.0f);
        EXPECT_NEAR(bar.Fill->fillAmount, value, 1e-6f);
    }
    bar.UpdateProgress(0.0f);
    EXPECT_NEAR(bar.Fill->fillAmount, 0.142625f * 0.95f, 1e-6f) << "a sudden drop also eases";
}

TEST_F(RaceProgressBarTest, HideAtOnceOrFaded) {
    bar.Show();
    hud.Seconds(0.6f);
    bar.Hide(false);
    // Lands in the middle of the fade, where the opacity is strictly between its ends.
    hud.Seconds(0.25f);
    EXPECT_TRUE(bar.GetSceneObject().ActiveSelf());
    EXPECT_GT(bar.canvas->alpha, 0.0f);
    EXPECT_LT(bar.canvas->alpha, 1.0f);
    hud.Seconds(0.3f);
    EXPECT_FALSE(bar.GetSceneObject().ActiveSelf());
    bar.Show();
    // Hiding at once also has to win over the fade-in that Show has just started.
    bar.Hide(true);
    EXPECT_FALSE(bar.GetSceneObject().ActiveSelf());
    EXPECT_FLOAT_EQ(bar.canvas->alpha, 0.0f);
}

TEST_F(RaceProgressBarTest, ShowRightAfterAFadeOutStaysShown) {
    bar.Show();
    bar.Hide(false);
    bar.Show();
    // Long enough for the earlier fade-out to have finished, so its switch-off would show here if
    // Show had not cancelled it.
    hud.Seconds(0.6f);
    EXPECT_TRUE(bar.GetSceneObject().ActiveSelf());
    EXPECT_FLOAT_EQ(bar.canvas->alpha, 1.0f);
}

}  // namespace
