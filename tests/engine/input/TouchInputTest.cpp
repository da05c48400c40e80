/*
 * Checks how raw press, move and release events turn into per-frame touches, and how those touches
 * reach the UI. Events are queued on TouchInput between frames, and a scene step then publishes at
 * most one phase per touch, so quick gestures spread over several frames. Touches are listed in
 * the order they were pressed, and an ended one is dropped a frame later. The button tests add a
 * canvas to the same scene to see clicks and the overUi mark.
 */
#include "engine/input/TouchInput.h"

#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"

namespace Engine {
namespace {

constexpr glm::vec2 A{100, 200};
constexpr glm::vec2 B{150, 260};
constexpr glm::vec2 C{900, 1500};

struct TouchScene {
    Scene scene;
    TouchInput& input = scene.Extension<TouchInput>();

    void Frame() { scene.Step(1.0f / 60.0f); }

    // "id:Phase" for each listed finger, in order.
    std::vector<std::string> Listed() const {
        // The order must match the values of TouchPhase, which index this table.
        static const char* names[] = {"Began", "Moved", "Stationary", "Ended"};
        std::vector<std::string> out;
        for (int i = 0; i < input.TouchCount(); ++i) {
            const Touch& t = input.GetTouch(i);
            out.push_back(std::to_string(t.fingerId) + ":" + names[static_cast<int>(t.phase)]);
        }
        return out;
    }
};

using Phases = std::vector<std::string>;

TEST(TouchInputTest, OneFingerGoesThroughEveryPhaseAcrossFrames) {
    TouchScene s;
    s.input.Press(0, A);
    EXPECT_TRUE(s.Listed().empty()) << "events show only from the next frame on";
    s.Frame();
    EXPECT_EQ(s.Listed(), Phases{"0:Began"});
    EXPECT_EQ(s.input.GetTouch(0).position, A);
    s.Frame();
    EXPECT_EQ(s.Listed(), Phases{"0:Stationary"});
    s.input.Move(0, B);
    s.Frame();
    EXPECT_EQ(s.Listed(), Phases{"0:Moved"});
    EXPECT_EQ(s.input.GetTouch(0).position, B);
    // The finger is already at B, so this event must not produce a Moved phase.
    s.input.Move(0, B);
    s.Frame();
    EXPECT_EQ(s.Listed(), Phases{"0:Stationary"}) << "a move to the same place is no move";
    s.input.Release(0, C);
    s.Frame();
    EXPECT_EQ(s.Listed(), Phases{"0:Ended"});
    EXPECT_EQ(s.input.GetTouch(0).position, C);
    s.Frame();
    EXPECT_TRUE(s.Listed().empty());
}

TEST(TouchInputTest, TapInsideOneFrameShowsBeganThenEnded) {
    TouchScene s;
    s.input.Press(0, A);
    // This move never shows: the first frame lists the press at A and the second the end at C.
    // Showing the end at once would hide the tap from code that looks for Began.
    s.input.Move(0, B);
    s.input.Release(0, C);
    s.Frame();
    EXPECT_EQ(s.Listed(), Phases{"0:Began"});
    EXPECT_EQ(s.input.GetTouch(0).position, A) << "the first frame shows where the finger went down";
    s.Frame();
    EXPECT_EQ(s.Listed(), Phases{"0:Ended"});
    EXPECT_EQ(s.input.GetTouch(0).position, C);
    s.Frame();
    EXPECT_TRUE(s.Listed().empty());
}

TEST(TouchInputTest, PressAndMoveInOneFrameShowsTheMoveNextFrame) {
    TouchScene s;
    s.input.Press(0, A);
    s.input.Move(0, B);
    s.Frame();
    EXPECT_EQ(s.Listed(), Phases{"0:Began"});
    // The move was held back by the Began frame and comes out now, without any new event.
    s.Frame();
    EXPECT_EQ(s.Listed(), Phases{"0:Moved"});
    EXPECT_EQ(s.input.GetTouch(0).position, B);
}

TEST(TouchInputTest, SecondFingerIsListedAfterTheFirstAndOutlivesIt) {
    TouchScene s;
    s.input.Press(3, A);
    s.Frame();
    s.input.Press(7, C);
    s.Frame();
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(s.Listed(), (Phases{"3:Stationary", "7:Began"}));
    s.input.Release(3, A);
    s.input.Move(7, B);
    s.Frame();
    EXPECT_EQ(s.Listed(), (Phases{"3:Ended", "7:Moved"}));
    s.Frame();
    EXPECT_EQ(s.Listed(), Phases{"7:Stationary"});
    // Indexes shift when a touch is dropped, so code that follows one finger across frames must
    // compare fingerId.
    EXPECT_EQ(s.input.GetTouch(0).fingerId, 7) << "index 0 is the first finger still down";
}

TEST(TouchInputTest, SameFingerPressedAgainBeforeItsEndWasShownKeepsBothTaps) {
    TouchScene s;
    s.input.Press(0, A);
    s.input.Release(0, A);
    s.input.Press(0, C);
    s.Frame();
    // Both entries have finger id 0. The second press opens a new touch rather than reviving the
    // first, whose end is still to be shown, so an id may appear twice in one frame.
    EXPECT_EQ(s.Listed(), (Phases{"0:Began", "0:Began"}));
    s.Frame();
    EXPECT_EQ(s.Listed(), (Phases{"0:Ended", "0:Stationary"}));
    EXPECT_EQ(s.input.GetTouch(1).position, C);
}

TEST(TouchInputTest, EventsForFingersThatAreNotDownAreIgnored) {
    TouchScene s;
    // Neither finger has been pressed, so there is no touch for these events to change and none
    // may be created.
    s.input.Move(0, A);
    s.input.Release(1, A);
    s.Frame();
    EXPECT_TRUE(s.Listed().empty());
    s.input.Press(0, A);
    // The second press acts as a move to B. The first frame shows Began, and the second shows
    // Moved instead of another Began.
    s.input.Press(0, B);
    s.Frame();
    s.Frame();
    EXPECT_EQ(s.Listed(), Phases{"0:Moved"}) << "pressing a finger that is down moves it";
}

TEST(TouchInputTest, ScreenFallsBackToTheDefaultDpiWhenThePlatformReportsNone) {
    struct Case {
        float dpi;
        float expected;
    };
    // NaN needs its own case because every ordered comparison with it is false, so a check for dpi
    // <= 0 alone would let it through.
    for (const Case c : {Case{326.0f, 326.0f}, Case{0.0f, 160.0f}, Case{-1.0f, 160.0f},
                         Case{std::numeric_limits<float>::quiet_NaN(), 160.0f}}) {
        TouchScene s;
        s.input.SetScreen({720, 1280}, c.dpi);
        EXPECT_EQ(s.input.Dpi(), c.expected) << "reported " << c.dpi;
        EXPECT_EQ(s.input.ScreenSize(), glm::vec2(720, 1280));
    }
    TouchScene s;
    // A width of 0 leaves the default 1080 × 1920 in place, which keeps later divisions by the
    // size valid.
    s.input.SetScreen({0, 1280}, 200);
    EXPECT_EQ(s.input.ScreenSize(), glm::vec2(1080, 1920)) << "a size without area is ignored";
}

// A full-screen picture with a 300 × 120 button in the middle of the reference screen.
struct ButtonScene : TouchScene {
    // Members are initialised in declaration order, so the canvas must come before the two objects
    // that take its address as parent.
    SceneObject& canvasObject = scene.CreateObject("Canvas");
    SceneObject& backdrop = scene.CreateObject("Backdrop", &canvasObject);
    SceneObject& buttonObject = scene.CreateObject("Button", &canvasObject);
    Object listener;
    int clicks = 0;

    ButtonScene() {
        canvasObject.AddComponent<Canvas>();
        auto& back = backdrop.AddComponent<RectTransform>();
        // Anchors at opposite corners with a zero sizeDelta stretch the picture over its whole
        // parent.
        back.SetAnchors({0, 0}, {1, 1});
        back.sizeDelta = {0, 0};
        backdrop.AddComponent<UiImage>();
        auto& rect = buttonObject.AddComponent<RectTransform>();
        // Both anchors at the centre make sizeDelta the button's real size: on 1080 × 1920 it
        // covers x 390 to 690 and y 900 to 1020.
        rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect.sizeDelta = {300, 120};
        buttonObject.AddComponent<UiImage>();
        // The handler keeps this, so a ButtonScene must stay where it was built; a copy's button
        // would count clicks on the original.
        buttonObject.AddComponent<UiButton>().onClick.Subscribe(listener, [this] { ++clicks; });
        Frame();
    }
};

TEST(TouchInputTest, TapOnAButtonClicksItAndMarksTheTouchOverUi) {
    ButtonScene s;
    s.input.Press(0, {540, 960});
    s.input.Release(0, {545, 955});
    s.Frame();
    // The click arrives in the same step that first lists the touch, although its Ended phase
    // shows only a frame later.
    EXPECT_EQ(s.clicks, 1);
    ASSERT_EQ(s.input.TouchCount(), 1);
    EXPECT_TRUE(s.input.GetTouch(0).overUi);
}

TEST(TouchInputTest, DragOffAButtonDoesNotClickItAndATouchOnAPictureIsNotOverUi) {
    ButtonScene s;
    // The press is at the button's centre and the release at 100, 100 is outside it, so no click
    // follows. The touch still counts as over UI because it began on the button, while finger 1
    // has only the picture under it.
    s.input.Press(0, {540, 960});
    s.input.Move(0, {100, 100});
    s.input.Release(0, {100, 100});
    s.input.Press(1, {100, 100});
    s.Frame();
    EXPECT_EQ(s.clicks, 0);
    ASSERT_EQ(s.input.TouchCount(), 2);
    EXPECT_TRUE(s.input.GetTouch(0).overUi);
    EXPECT_FALSE(s.input.GetTouch(1).overUi);
}

}  // namespace
}  // namespace Engine
