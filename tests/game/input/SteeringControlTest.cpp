/*
 * Runs the steering control in a small scene and checks the wheel angle and what reaches the car.
 * Touches, stick and keys are set on the scene's input extensions and act when Frames steps the
 * scene; some tests skip that path and call ControlStart and ControlUpdate on the wheel directly.
 * A positive angle turns left, the stops are at 72 degrees either way, and the car gets the angle
 * divided by -72. Build has to run before the input, car or wheel pointers are used. A second
 * fixture tests the swinging hand hint alone, calling Advance once per hint frame.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/KeyInput.h"
#include "engine/input/TouchInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/cars/CarController.h"
#include "game/core/ABTesting.h"
#include "game/core/Managers.h"
#include "game/core/SteeringSensitivity.h"
#include "game/core/UserGameData.h"
#include "game/input/PlayerInputManager.h"
#include "game/input/SteeringWheelController.h"
#include "game/input/SteeringWheelLearning.h"
#include "game/race/WorldManager.h"
#include "game/ui/misc/FinishBoostScaleController.h"
#include "support/game/FakePlatform.h"

namespace {

using GamePlay::Input::ControlsType;
using GamePlay::Input::PlayerInputManager;
using GamePlay::Input::SteeringWheelController;
using GamePlay::Input::SteeringWheelLearning;

constexpr float FRAME = 1.0f / 60.0f;
const glm::vec2 SCREEN{1080.0f, 1920.0f};

/// The least game that steers: the input and world managers, a player car, a canvas with the
/// steering control, touches fed like a phone's.
class SteeringControlTest : public ::testing::Test {
protected:
    // The control type, screen size and density are set before the control is created, so that it
    // starts out with them. The slide flag is static and outlives a test, so Build writes it for
    // both types instead of only switching it on.
    void Build(ControlsType type, float dpi = 160.0f) {
        Core::ABTesting::IS_SLIDE_CONTROLS = type == ControlsType::HorizontalSlide;
        scene.Extension<Engine::UiSystem>().SetScreenSize(SCREEN);
        touches.SetScreen(SCREEN, dpi);
        Engine::SceneObject& managers = scene.CreateObject("Managers");
        input = &managers.AddComponent<PlayerInputManager>();
        auto& world = managers.AddComponent<GamePlay::WorldManager>();
        managers.AddComponent<Core::Managers>();
        car = &scene.CreateObject("Car").AddComponent<GamePlay::Cars::CarController>();
        world.PlayerCar = car;
        Engine::SceneObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<Engine::Canvas>();
        canvas.AddComponent<Engine::RectTransform>().Stretch();
        wheel = &SteeringWheelController::Create(canvas);
        Frames(1);
        wheel->Show();
        // 60 steps of 1/60 s make one second, which leaves 0.3 s to spare over the 0.7 s pop-in.
        Frames(60);  // pops in after 0.4 + 0.3 s, then the input is live
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            scene.Step(FRAME);
        }
    }
    // Read from the live wheel, so it can be called only after Build. Touch positions are given as
    // offsets from it.
    glm::vec2 Centre() const { return wheel->steeringWheelPos; }

    // Declaration order matters here: the platform exists before the scene and outlives it, and
    // touches is a reference taken from the scene, so it must come after it.
    TestSupport::FakePlatform platform;
    Engine::Scene scene;
    Engine::TouchInput& touches = scene.Extension<Engine::TouchInput>();
    PlayerInputManager* input = nullptr;
    GamePlay::Cars::CarController* car = nullptr;
    SteeringWheelController* wheel = nullptr;
};

TEST_F(SteeringControlTest, ShowingTheControlActivatesTheInputWithTheWheelCentred) {
    Build(ControlsType::SteeringWheel);
    EXPECT_TRUE(input->isActive);
    EXPECT_EQ(input->SteeringWheel.Get(), wheel) << "the control registers itself with the input manager";
    EXPECT_FLOAT_EQ(wheel->wheelAngle, 0.0f);
    // The wheel sits at half the 1080-pixel screen width.
    EXPECT_NEAR(Centre().x, 540.0f, 0.5f);
    EXPECT_NEAR(Centre().y, 330.0f, 0.5f);
}

// One drag: a touch-down, then moves in order. The expected angle is the one after the last move,
// starting from a centred wheel.
struct WheelCase {
    const char* name;
    glm::vec2 down;  // offsets from the wheel centre, pixels
    std::vector<glm::vec2> moves;
    float expectedAngle;
};

TEST_F(SteeringControlTest, WheelFollowsTheFingerAroundItsCentre) {
    // The turn is the change in the finger's direction as seen from the centre, counter-clockwise
    // positive. In "leaving the dead circle" the finger goes from (-10, 10), at 135 degrees and 14
    // pixels out, to (-100, 0) at 180 degrees, which gives +45. The clamped rows turn by almost
    // 180 degrees in total but stay at -72.
    const std::vector<WheelCase> cases = {
        // Left of the centre, moving up is a clockwise turn: the wheel goes negative (right).
        {"left side up", {-100, 0}, {{-100, 100}}, -45.0f},
        {"left side down", {-100, 0}, {{-100, -100}}, 45.0f},
        {"right side down", {100, 0}, {{100, -100}}, -45.0f},
        {"right side up", {100, 0}, {{100, 100}}, 45.0f},
        // Inside the 20-pixel circle nothing turns; leaving it follows the angle from the last event.
        {"dead circle", {5, 5}, {{-10, 10}, {-12, -8}}, 0.0f},
        {"leaving the dead circle", {5, 5}, {{-10, 10}, {-100, 0}}, 45.0f},
        {"clamped at the stop", {100, 0}, {{100, -100}, {1, -100}, {-100, -1}}, -72.0f},
        {"half turn across the top", {-100, 0}, {{-1, 100}, {100, 1}}, -72.0f},
    };
    Build(ControlsType::SteeringWheel);
    for (const WheelCase& c : cases) {
        // The rows share one wheel, so each starts by centring it. No frame is stepped inside the
        // loop, so the spring back to the centre can't alter the angle between the calls.
        wheel->wheelAngle = 0;
        wheel->ControlStart(Centre() + c.down);
        for (const glm::vec2& move : c.moves) {
            wheel->ControlUpdate(Centre() + move);
        }
        EXPECT_NEAR(wheel->wheelAngle, c.expectedAngle, 0.05f) << c.name;
        // The sign flips on the way to the car: a wheel at 45 degrees gives -0.625.
        EXPECT_NEAR(car->input.steeringAmount, -c.expectedAngle / 72.0f, 1e-4f)
            << c.name << ": the car gets -angle/72";
    }
}

TEST_F(SteeringControlTest, SlideTurnsBy142PercentOfTheStopPerInch) {
    struct SlideStep {
        bool newPress;
        float x;
        // Angle after this step. Steps build on each other, so their order can't be changed
        // without working out the later angles again.
        float expectedAngle;
    };
    // 160 dots per inch: 100 px is 0.625 in, 0.625 × 1.42 × 72 = 63.9 degrees.
    const std::vector<SlideStep> steps = {
        {true, 500, 0.0f},
        {false, 400, 63.9f},
        {false, 380, 72.0f},
        {false, 600, -63.9f},
        // A new touch continues from the current angle instead of jumping back.
        // Travel past the stop counts from the touch-down angle, so coming back starts from beyond it.
        {true, 900, -63.9f},
        {false, 920, -72.0f},
        {false, 850, -31.95f},
    };
    Build(ControlsType::HorizontalSlide);
    ASSERT_EQ(wheel->controlsType, ControlsType::HorizontalSlide);
    for (size_t i = 0; i < steps.size(); ++i) {
        const glm::vec2 p(steps[i].x, 1200.0f);
        // Only x changes between steps; the height is the same for all of them.
        steps[i].newPress ? wheel->ControlStart(p) : wheel->ControlUpdate(p);
        EXPECT_NEAR(wheel->wheelAngle, steps[i].expectedAngle, 0.05f) << "step " << i;
    }
}

TEST_F(SteeringControlTest, SensitivityStepsScaleTheSlideAroundTheTunedTravel) {
    Build(ControlsType::HorizontalSlide);
    // 50 px at 160 dpi: 0.3125 in, 31.95 degrees at the tuned travel.
    for (int step = 0; step < static_cast<int>(Core::SteeringSensitivity::STEPS.size()); ++step) {
        // The setting is static and is changed after Build, so the wheel has to pick up the new
        // step on the next slide without being created again.
        Core::UserGameData::steeringSensitivity = step;
        wheel->wheelAngle = 0;
        wheel->ControlStart({500, 1200});
        wheel->ControlUpdate({450, 1200});
        // The expected value has no clamp, so a step factor above about 2.25 (72 / 31.95) would
        // reach the stop and fail here.
        EXPECT_NEAR(wheel->wheelAngle, 31.95f * Core::SteeringSensitivity::STEPS[static_cast<size_t>(step)],
                    0.05f)
            << "step " << step;
    }
    // Put back because the static setting would otherwise carry over into later tests. The loop
    // uses EXPECT and not ASSERT, so a failed step still gets here.
    Core::UserGameData::steeringSensitivity = Core::SteeringSensitivity::DEFAULT_STEP;
}

TEST_F(SteeringControlTest, KeysAndThePadSteerTheCarAsTheEquivalentSlideDoes) {
    Build(ControlsType::HorizontalSlide);
    // This test goes through the touch extension, with a frame after each change, so the press and
    // the move are handled as separate events.
    touches.Press(0, {500, 1200});
    Frames(1);
    touches.Move(0, {400, 1200});
    Frames(1);
    // Kept as the reference that the stick has to match further down.
    const float slid = car->input.steeringAmount;
    ASSERT_NEAR(wheel->wheelAngle, 63.9f, 0.05f);
    touches.Release(0, {400, 1200});
    // At 100 degrees per second 63.9 degrees take about 0.64 s, so one second is enough to centre
    // the wheel before the stick takes over.
    Frames(60);
    ASSERT_FLOAT_EQ(wheel->wheelAngle, 0.0f);

    // The same lock to the left from the stick: -63.9 / 72 of the axis.
    auto& keys = scene.Extension<Engine::KeyInput>();
    keys.SetStick(-63.9f / 72.0f);
    // Half a second lets the wheel travel to the stick's position.
    Frames(30);
    EXPECT_NEAR(car->input.steeringAmount, slid, 1e-4f);
    EXPECT_FALSE(car->input.isSteeringRelease);

    // Let go: the wheel springs back at the finger's pace, and a key press ramps on from there.
    keys.SetStick(0.0f);
    // 18 frames are 0.3 s, so the wheel should have dropped by 0.3 times the release speed and
    // still be left of the centre when the key goes down.
    Frames(18);
    EXPECT_NEAR(wheel->wheelAngle, 63.9f - 0.3f * SteeringWheelController::RELEASE_SPEED, 0.5f);
    keys.SetSteerButton(Engine::SteerButton::ArrowRight, true);
    Frames(1);
    // After a single frame the angle must already be lower, yet still positive; one second later
    // it has reached the right stop.
    EXPECT_LT(wheel->wheelAngle, 63.9f - 0.3f * SteeringWheelController::RELEASE_SPEED);
    EXPECT_GT(wheel->wheelAngle, 0.0f) << "a ramp, not a jump to the other stop";
    Frames(60);
    EXPECT_FLOAT_EQ(wheel->wheelAngle, -72.0f);
}

TEST_F(SteeringControlTest, AFingerWinsOverHeldKeys) {
    Build(ControlsType::HorizontalSlide);
    auto& keys = scene.Extension<Engine::KeyInput>();
    keys.SetSteerButton(Engine::SteerButton::KeyD, true);
    Frames(30);
    ASSERT_FLOAT_EQ(wheel->wheelAngle, -72.0f);
    touches.Press(0, {500, 1200});
    Frames(1);
    touches.Move(0, {450, 1200});
    // The key stays down during these frames. If it still had a say, the wheel would move away
    // from -40.05 and back towards -72.
    Frames(5);
    EXPECT_NEAR(wheel->wheelAngle, -72.0f + 31.95f, 0.05f) << "the slide continues from the keys' lock";
}

TEST_F(SteeringControlTest, APausedRaceTakesNoSteering) {
    Build(ControlsType::HorizontalSlide);
    Engine::Time::SetPaused(true);
    touches.Press(0, {500, 1200});
    Frames(1);
    touches.Move(0, {300, 1200});
    scene.Extension<Engine::KeyInput>().SetSteerButton(Engine::SteerButton::KeyA, true);
    Frames(10);
    // Cleared before the checks because the pause is set through a static call, not on this scene.
    // No frame is stepped afterwards, so the angle below is what the paused frames left.
    Engine::Time::SetPaused(false);
    EXPECT_FLOAT_EQ(wheel->wheelAngle, 0.0f);
    EXPECT_FALSE(input->isPress) << "the tap on the pause panel is no slide";
}

TEST_F(SteeringControlTest, ScreenWithoutDensitySlidesAt160Dpi) {
    // A density of 0 would divide by zero when pixels are turned into inches. The control takes
    // 160 instead, so 100 pixels again give 63.9 degrees.
    Build(ControlsType::HorizontalSlide, 0.0f);
    EXPECT_FLOAT_EQ(wheel->screenDPI, 160.0f);
    wheel->ControlStart({500, 1200});
    wheel->ControlUpdate({400, 1200});
    EXPECT_TRUE(std::isfinite(wheel->wheelAngle));
    EXPECT_NEAR(wheel->wheelAngle, 63.9f, 0.05f);
}

TEST_F(SteeringControlTest, WithNoFingerTheWheelSpringsBackFromTheStopIn072Seconds) {
    Build(ControlsType::SteeringWheel);
    wheel->wheelAngle = 72.0f;
    // 100 degrees per second: after 0.70 s 2 degrees remain, by 0.73 s none.
    Frames(42);
    EXPECT_NEAR(wheel->wheelAngle, 2.0f, 0.05f);
    EXPECT_TRUE(car->input.isSteeringRelease);
    // Two more frames would cover 3.3 degrees with only 2 left, so this also checks that the wheel
    // stops at 0 and does not swing past it.
    Frames(2);
    EXPECT_FLOAT_EQ(wheel->wheelAngle, 0.0f);
    EXPECT_FLOAT_EQ(car->input.steeringAmount, 0.0f);
}

TEST_F(SteeringControlTest, CentredWheelLeavesAnotherDriversSteeringAlone) {
    Build(ControlsType::SteeringWheel);
    car->OnSteeringWheel(0.4f, false);  // as the autopilot does each physics step
    // A wheel at rest must not keep sending its zero, or it would overwrite the 0.4 given above
    // within these frames. The car stores it negated.
    Frames(30);
    EXPECT_FLOAT_EQ(car->input.steeringAmount, -0.4f);
}

TEST_F(SteeringControlTest, OnlyTheFirstFingerSteers) {
    Build(ControlsType::HorizontalSlide);
    touches.Press(0, {500, 1200});
    Frames(1);
    touches.Press(1, {800, 600});
    Frames(1);
    // 700 pixels would take the wheel to its stop if this finger counted.
    touches.Move(1, {100, 600});
    Frames(1);
    EXPECT_FLOAT_EQ(wheel->wheelAngle, 0.0f) << "the second finger is ignored";
    touches.Move(0, {400, 1200});
    Frames(1);
    EXPECT_NEAR(wheel->wheelAngle, 63.9f, 0.05f);
    touches.Release(0, {400, 1200});
    Frames(2);
    EXPECT_FALSE(input->isPress);
    EXPECT_LT(wheel->wheelAngle, 63.9f) << "with the first finger up the wheel springs back";
}

TEST_F(SteeringControlTest, FinishControlTapsFeedTheBoostAndDoNotSteer) {
    Build(ControlsType::HorizontalSlide);
    Engine::SceneObject& hud = scene.CreateObject("Hud");
    hud.AddComponent<Engine::Canvas>();
    hud.AddComponent<Engine::RectTransform>().Stretch();
    auto& gauge = UI::Misc::FinishBoostScaleController::Create(hud);
    gauge.Show();
    // Each tap adds to the gauge through this subscription, in place of the wheel handling the
    // touch.
    input->OnFinishTap.Subscribe(gauge, [&gauge] { gauge.AddScale(); });
    input->ActivateFinishControlls();
    for (int i = 0; i < 3; ++i) {
        // Press and release both fall between two frames, and the tap still has to count.
        touches.Press(0, {500, 1200});
        touches.Release(0, {500, 1200});
        Frames(2);
    }
    touches.Press(0, {500, 1200});
    Frames(1);
    // As a slide, these 200 pixels would push the wheel to the stop. The last touch is held and
    // moved to show that it counts as a tap and nothing more.
    touches.Move(0, {300, 1200});
    Frames(1);
    EXPECT_NEAR(gauge.boostScale, 0.98f, 1e-4f) << "full after the fourth tap, less two frames of drain";
    EXPECT_FALSE(input->isPress);
    EXPECT_FLOAT_EQ(wheel->wheelAngle, 0.0f);
}

TEST_F(SteeringControlTest, HintShowsForTheFirstRacesAndGoesAtTheFirstTouch) {
    struct HintCase {
        int wonRaces;
        bool shown;
    };
    for (const HintCase c : {HintCase{0, true}, HintCase{5, true}, HintCase{6, false}}) {
        Core::UserGameData::learningLevels = c.wonRaces;
        // The first pass builds the scene, later ones show the same control again. The race count
        // is set before either, since the hint is decided when the control is shown.
        if (wheel) {
            wheel->Show();
            Frames(60);
        } else {
            Build(ControlsType::SteeringWheel);
        }
        ASSERT_TRUE(wheel->Learning);
        EXPECT_EQ(wheel->isLearning, c.shown) << c.wonRaces << " races won";
        EXPECT_EQ(wheel->Learning->ActiveSelf(), c.shown) << c.wonRaces << " races won";
    }
    // Back to a count that shows the hint, so that the touch below has something to hide. It also
    // leaves the static value at 0.
    Core::UserGameData::learningLevels = 0;
    wheel->Show();
    Frames(60);
    touches.Press(0, Centre() + glm::vec2(-100, 0));
    Frames(1);
    EXPECT_FALSE(wheel->isLearning);
    EXPECT_FALSE(wheel->Learning->ActiveSelf());
}

TEST_F(SteeringControlTest, RespawnAndGameOverStopTheFinger) {
    Build(ControlsType::SteeringWheel);
    touches.Press(0, Centre() + glm::vec2(-100, 0));
    Frames(1);
    ASSERT_TRUE(input->isPress);
    // The finger is still down here. Without the reset, the move below would turn the wheel by -45
    // degrees.
    input->ResetInput();
    touches.Move(0, Centre() + glm::vec2(-100, 100));
    Frames(1);
    EXPECT_FLOAT_EQ(wheel->wheelAngle, 0.0f) << "a move after the reset is not a press";
    input->Deactivate();
    // The old finger is lifted first, so the next Press is a new touch and its refusal is due to
    // Deactivate.
    touches.Release(0, Centre());
    Frames(1);
    touches.Press(0, Centre() + glm::vec2(-100, 0));
    Frames(1);
    EXPECT_FALSE(input->isPress);
}

class SteeringWheelLearningTest : public ::testing::Test {
protected:
    // Each call adds another canvas to the same scene, so one test can hold a hint of each type.
    SteeringWheelLearning& Hint(ControlsType type) {
        Engine::SceneObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<Engine::Canvas>();
        canvas.AddComponent<Engine::RectTransform>().Stretch();
        return SteeringWheelLearning::Create(canvas, type);
    }
    TestSupport::FakePlatform platform;
    Engine::Scene scene;
};

TEST_F(SteeringWheelLearningTest, EachShowingStartsAtTheSameEndOfTheSwing) {
    struct HintCase {
        ControlsType type;
        glm::vec2 firstFrame;
    };
    // One frame after Show the phase is pi/2 + 0.06.
    const float phase = 1.5707964f + 0.06f;
    // The arc is centred on 10 degrees and swings 48 to either side; the last factor turns degrees
    // into radians. For this phase it comes to about 57.9 degrees, which puts the hand near (154,
    // 246).
    const float arc = (std::sin(phase) * 48.0f + 10.0f) * 0.017453292f;
    for (const HintCase c :
         {HintCase{ControlsType::HorizontalSlide, {250.0f * std::sin(phase), 0.0f}},
          HintCase{ControlsType::SteeringWheel, {290.0f * std::cos(arc), 290.0f * std::sin(arc)}}}) {
        SteeringWheelLearning& hint = Hint(c.type);
        for (int showing = 0; showing < 2; ++showing) {
            hint.Show();
            hint.Advance();
            EXPECT_NEAR(hint.Hand->anchoredPosition.x, c.firstFrame.x, 0.01f);
            EXPECT_NEAR(hint.Hand->anchoredPosition.y, c.firstFrame.y, 0.01f);
            // 38 frames in all move the phase on by 2.28, far from the start. If Show did not
            // reset it, the second showing would fail the position checks.
            for (int i = 0; i < 37; ++i) {
                hint.Advance();
            }
            hint.Hide();
        }
    }
}

TEST_F(SteeringWheelLearningTest, ArcSwingsBetweenMinus38And58DegreesAndWraps) {
    SteeringWheelLearning& hint = Hint(ControlsType::SteeringWheel);
    hint.Show();
    float low = 1e9f;
    float high = -1e9f;
    int wraps = 0;
    // 210 frames advance the phase by 12.6, just over two full turns, so both ends of the swing
    // are reached: 10 - 48 = -38 and 10 + 48 = 58.
    for (int frame = 0; frame < 210; ++frame) {
        const float before = hint.pos;
        hint.Advance();
        // The phase only grows within a swing, so a drop marks a wrap.
        wraps += hint.pos < before ? 1 : 0;
        low = std::min(low, hint.angle);
        high = std::max(high, hint.angle);
        EXPECT_LE(hint.pos, 6.2831855f);
        EXPECT_NEAR(glm::length(hint.Hand->anchoredPosition), 290.0f, 0.01f);
    }
    EXPECT_NEAR(low, -38.0f, 0.1f);
    EXPECT_NEAR(high, 58.0f, 0.1f);
    EXPECT_EQ(wraps, 2) << "one swing takes 2 pi / 0.06, about 105 frames";
}

}  // namespace
