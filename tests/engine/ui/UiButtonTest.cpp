/*
 * Checks when a pointer press and release count as a click on a button, and how the button looks
 * meanwhile. The tests send pointer events through the scene's UI input, which finds the object
 * under the point, and count what the button's own event and the one shared by all buttons report.
 * A click needs a press and a release of the same pointer over a button that can still be used at
 * release. Other tests disable or destroy the button midway and read its tint from the drawn
 * vertices.
 */
#include "engine/ui/UiButton.h"

#include <functional>

#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace Engine {
namespace {

using UiTest::UiTestScene;

// The button covers 390..690 × 900..1020. OUTSIDE is clear of it but still under the full-screen
// overlay.
constexpr glm::vec2 INSIDE{540, 960};
constexpr glm::vec2 INSIDE_LABEL{540, 965};
constexpr glm::vec2 OUTSIDE{100, 100};

// A 300 × 120 button in the middle of the reference screen with a label child, and a full-screen
// overlay after it (inactive unless a case needs it).
struct ButtonScene {
    UiTestScene ui;
    SceneObject& button = ui.Element("button", ui.canvasObject, {0.5f, 0.5f}, {0, 0}, {300, 120});
    SceneObject& label = ui.Element("label", button, {0.5f, 0.5f}, {0, 0}, {200, 60});
    SceneObject& overlay = ui.Element("overlay", ui.canvasObject, {0, 0}, {0, 0}, {1080, 1920});
    UiButton& target;
    Object listener;
    int clicks = 0;
    /// Clicks of any button, as the click sound hears them.
    int anyClicks = 0;

    // A reference has to be bound here, so the button component exists before its image. The tint
    // test needs it to find that image all the same.
    ButtonScene() : target(button.AddComponent<UiButton>()) {
        button.AddComponent<UiImage>();
        label.AddComponent<UiText>().text = "OK";
        overlay.AddComponent<UiImage>().color = {0, 0, 0, 0.5f};
        overlay.SetActive(false);
        target.onClick.Subscribe(listener, [this] { ++clicks; });
        // This event is static and outlives the scene, so the subscription is made under listener,
        // a member that ends together with the counters the handler writes to.
        UiButton::onAnyClick.Subscribe(listener, [this] { ++anyClicks; });
    }
};

TEST(UiButton, ClicksOnlyWhenPressedAndReleasedOverIt) {
    struct Case {
        const char* name;
        std::function<void(ButtonScene&)> play;
        int clicks;
    };
    // Returns a function that replays one tap later. It copies the two points, because the
    // parameters are gone by the time the case is played.
    const auto tap = [](glm::vec2 down, glm::vec2 up) {
        return [=](ButtonScene& s) {
            s.ui.ui.Input().PointerDown(down);
            s.ui.ui.Input().PointerUp(up);
        };
    };
    const Case cases[] = {
        {"press and release inside", tap(INSIDE, INSIDE), 1},
        {"press on the label bubbles to the button", tap(INSIDE_LABEL, INSIDE_LABEL), 1},
        {"press inside, release outside", tap(INSIDE, OUTSIDE), 0},
        {"press outside, release inside", tap(OUTSIDE, INSIDE), 0},
        {"slide out and back in",
         [](ButtonScene& s) {
             // Leaving the button releases its pressed look but keeps the press itself, so coming
             // back before the release still makes a click.
             s.ui.ui.Input().PointerDown(INSIDE);
             s.ui.ui.Input().PointerMove(OUTSIDE);
             EXPECT_FALSE(s.target.IsPressed());
             s.ui.ui.Input().PointerMove(INSIDE);
             EXPECT_TRUE(s.target.IsPressed());
             s.ui.ui.Input().PointerUp(INSIDE);
         },
         1},
        {"not interactable",
         [&](ButtonScene& s) {
             s.target.interactable = false;
             tap(INSIDE, INSIDE)(s);
         },
         0},
        {"group above not interactable",
         [&](ButtonScene& s) {
             s.button.AddComponent<CanvasGroup>().interactable = false;
             tap(INSIDE, INSIDE)(s);
         },
         0},
        {"made non-interactable while held",
         [](ButtonScene& s) {
             // Whether the button can be used is checked again at release, not just at the press.
             s.ui.ui.Input().PointerDown(INSIDE);
             s.target.interactable = false;
             s.ui.ui.Input().PointerUp(INSIDE);
         },
         0},
        {"deactivated while held",
         [](ButtonScene& s) {
             s.ui.ui.Input().PointerDown(INSIDE);
             // Deactivation drops the press for good. The button is active again before the
             // release, so a plain check of its state at that moment would wrongly count a click.
             s.button.SetActive(false);
             s.button.SetActive(true);
             s.ui.ui.Input().PointerUp(INSIDE);
         },
         0},
        {"covered by an overlay",
         [&](ButtonScene& s) {
             s.overlay.SetActive(true);
             tap(INSIDE, INSIDE)(s);
         },
         0},
        {"overlay that lets raycasts through",
         [&](ButtonScene& s) {
             s.overlay.SetActive(true);
             s.overlay.AddComponent<CanvasGroup>().blocksRaycasts = false;
             tap(INSIDE, INSIDE)(s);
         },
         1},
        {"two fingers: the second release elsewhere does not cancel the first",
         [](ButtonScene& s) {
             // The last argument identifies the finger. Each one has its own press, so releasing
             // finger 1 over nothing leaves finger 0 free to click.
             s.ui.ui.Input().PointerDown(INSIDE, 0);
             s.ui.ui.Input().PointerDown(OUTSIDE, 1);
             s.ui.ui.Input().PointerUp(OUTSIDE, 1);
             s.ui.ui.Input().PointerUp(INSIDE, 0);
         },
         1},
    };
    for (const Case& c : cases) {
        ButtonScene s;
        c.play(s);
        EXPECT_EQ(s.clicks, c.clicks) << c.name;
        // The shared event must fire exactly as often as the button's own, which also covers the
        // rejected taps with zero.
        EXPECT_EQ(s.anyClicks, c.clicks) << c.name;
        EXPECT_FALSE(s.target.IsPressed()) << c.name;
    }
}

TEST(UiButton, ButtonThatDisablesItselfTakesOneClick) {
    ButtonScene s;
    // Both handlers run on the first tap. The two later taps and the direct Click find the button
    // disabled, so the count stays at 1.
    s.target.onClick.Subscribe(s.listener, [&] { s.target.interactable = false; });
    for (int i = 0; i < 3; ++i) {
        s.ui.ui.Input().PointerDown(INSIDE);
        s.ui.ui.Input().PointerUp(INSIDE);
    }
    s.target.Click();
    EXPECT_EQ(s.clicks, 1);
}

TEST(UiButton, DestroyedWhileHeldIsForgotten) {
    ButtonScene s;
    s.ui.ui.Input().PointerDown(INSIDE);
    s.ui.scene.Destroy(s.button);
    // Closes the frame after Destroy and before the release. From here on button and target refer
    // to a destroyed object and mustn't be used; the counter belongs to the test's scene and can
    // still be read.
    s.ui.scene.EndFrame();
    s.ui.ui.Input().PointerUp(INSIDE);
    EXPECT_EQ(s.clicks, 0);
}

TEST(UiButton, PressedAndDisabledStatesTintTheGraphic) {
    ButtonScene s;
    // With the label and the overlay inactive only the button's image is drawn, so the first
    // vertex carries its colour.
    s.label.SetActive(false);
    const auto drawnColor = [&] { return s.ui.Draw().vertices.front().color; };
    // The image is white by default, and a tint multiplied by white is the tint itself, so the
    // next checks can compare exactly.
    EXPECT_EQ(drawnColor(), glm::vec4(1.0f));
    s.ui.ui.Input().PointerDown(INSIDE);
    EXPECT_EQ(drawnColor(), s.target.pressedTint);
    s.ui.ui.Input().PointerUp(INSIDE);
    s.target.interactable = false;
    EXPECT_EQ(drawnColor(), s.target.disabledTint);
}

}  // namespace
}  // namespace Engine
