/*
 * Takes the score multiplier widget through showing, fever and hiding on a bare HUD scene, with
 * time moved forward by hand. Calls such as Show and StartFever set texts and colours at once,
 * while scales change as time passes.
 */
#include <gtest/gtest.h>

#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/ui/misc/ScoreScaleController.h"
#include "tests/game/ui/HudTestScene.h"

namespace {

using UI::Misc::ScoreScaleController;

class ScoreScaleControllerTest : public ::testing::Test {
protected:
    float WidgetScale() const { return widget.GetTransform().LocalScale().x; }
    float LabelScale() const { return widget.ScaleLabel->GetTransform().LocalScale().x; }

    TestSupport::HudTestScene hud;
    // Needs the canvas of the scene above, so the order of these two members matters.
    ScoreScaleController& widget = ScoreScaleController::Create(hud.canvas);
};

TEST_F(ScoreScaleControllerTest, ShowPopsInWithX1AndAnEmptyFill) {
    EXPECT_FALSE(widget.GetSceneObject().ActiveSelf());
    widget.Show();
    EXPECT_EQ(widget.ScaleLabel->text, "x1");
    EXPECT_EQ(widget.ScaleLabel->color, widget.defaultColor);
    EXPECT_EQ(widget.Fill->color, widget.defaultColor);
    EXPECT_FLOAT_EQ(widget.Fill->fillAmount, 0.0f);
    // The pop starts from nothing, so the scale is zero until time moves.
    EXPECT_FLOAT_EQ(WidgetScale(), 0.0f);
    hud.Seconds(0.35f);
    EXPECT_FLOAT_EQ(WidgetScale(), 1.0f);
}

TEST_F(ScoreScaleControllerTest, FillEasesATenthOfTheWayPerStep) {
    widget.Show();
    widget.UpdateProgress(1.0f);
    widget.UpdateProgress(1.0f);
    // The first step gives 0.1 and the second adds a tenth of the remaining 0.9, which makes 0.19.
    EXPECT_NEAR(widget.Fill->fillAmount, 0.19f, 1e-6f);
}

TEST_F(ScoreScaleControllerTest, FeverShowsTheMultiplierAndTheWidgetSwellsWithTheLabel) {
    widget.Show();
    // Lets the pop-in finish, since it drives the same widget scale as the fever does.
    hud.Seconds(0.35f);
    widget.StartFever(3);
    EXPECT_EQ(widget.ScaleLabel->text, "x3");
    EXPECT_EQ(widget.ScaleLabel->color, widget.feverColor);
    EXPECT_EQ(widget.Fill->color, widget.feverColor);
    EXPECT_TRUE(widget.isFever);
    hud.Seconds(0.2f);
    ASSERT_GT(LabelScale(), 1.05f);
    // The widget takes a fifth of the label's extra size: a label at 1.10 puts it at 1.02. The
    // check above makes sure there is a swelling to compare.
    EXPECT_NEAR(WidgetScale(), 1.0f + (LabelScale() - 1.0f) * 0.2f, 1e-5f);
    widget.StartFever(4);
    EXPECT_FLOAT_EQ(LabelScale(), 1.0f) << "a new fever restarts the punch from scale 1";
    hud.Seconds(0.9f);
    EXPECT_NEAR(LabelScale(), 1.0f, 1e-4f);
    EXPECT_NEAR(WidgetScale(), 1.0f, 1e-4f);
}

TEST_F(ScoreScaleControllerTest, StopFeverLeavesAWhiteFillUntilTheNextShow) {
    widget.Show();
    widget.StartFever(2);
    widget.StopFever();
    EXPECT_EQ(widget.ScaleLabel->text, "x1");
    EXPECT_EQ(widget.ScaleLabel->color, widget.defaultColor);
    // Plain white, not the default colour, which returns with the next Show.
    EXPECT_EQ(widget.Fill->color, glm::vec4(1.0f));
    EXPECT_FALSE(widget.isFever);
    widget.Show();
    EXPECT_EQ(widget.Fill->color, widget.defaultColor);
}

TEST_F(ScoreScaleControllerTest, HideShrinksThenSwitchesOff) {
    widget.Show();
    hud.Seconds(0.35f);
    widget.Hide();
    hud.Seconds(0.15f);
    // The widget must stay active while it shrinks, or the animation would not be seen.
    EXPECT_TRUE(widget.GetSceneObject().ActiveSelf());
    hud.Seconds(0.2f);
    EXPECT_FALSE(widget.GetSceneObject().ActiveSelf());
}

}  // namespace
