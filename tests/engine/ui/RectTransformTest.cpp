/*
 * Checks how a RectTransform turns anchors, pivot, position and size into a rectangle on screen,
 * and how pointer hits follow it. The layout tests set the fields and read the bounds back, before
 * and after a change of screen size. The hit tests build a small tree of elements and ask the UI
 * input which object lies under a screen point, so parent scale, rotation, clipping and raycast
 * settings act together. Coordinates grow to the right and upward, which is why an anchor y of 1
 * means the top edge.
 */
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiImage.h"

namespace Engine {
namespace {

using UiTest::UiTestScene;

// One placement with its expected pixel rectangle on two screens. The inputs are in canvas units,
// the results in screen pixels as a minimum corner and a size.
struct LayoutCase {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    UiRect onReference;  // 1080 × 1920 pixels: scale 1
    UiRect onTallPhone;  // 540 × 1170 pixels: scale 0.5, canvas 1080 × 2340
};

// The tolerance absorbs float rounding from scaling. The name goes into each failure message,
// since the cases of a table share these four checks.
void ExpectRect(const UiRect& actual, const UiRect& expected, const char* name) {
    EXPECT_NEAR(actual.min.x, expected.min.x, 1e-3f) << name;
    EXPECT_NEAR(actual.min.y, expected.min.y, 1e-3f) << name;
    EXPECT_NEAR(actual.size.x, expected.size.x, 1e-3f) << name;
    EXPECT_NEAR(actual.size.y, expected.size.y, 1e-3f) << name;
}

TEST(RectTransform, AnchorsAndPivotsPlaceElementsOnTwoScreens) {
    // The pivot point lands at the anchor plus the position, and the size extends around it. Top
    // centre on the reference: the anchor is (540, 1920), the pivot point (540, 1820), so the
    // minimum is 540 - 100 = 440 and 1820 - 100 = 1720. Where anchors are apart, sizeDelta is
    // added to the span between them: the stretched case is 1080 - 40 = 1040 wide. On the tall
    // phone the same sums use a height of 2340 and are then halved: (2340 - 200) × 0.5 = 1070.
    const LayoutCase cases[] = {
        {"top centre",
         {0.5f, 1},
         {0.5f, 1},
         {0.5f, 1},
         {0, -100},
         {200, 100},
         {{440, 1720}, {200, 100}},
         {{220, 1070}, {100, 50}}},
        {"bottom left",
         {0, 0},
         {0, 0},
         {0, 0},
         {20, 30},
         {100, 50},
         {{20, 30}, {100, 50}},
         {{10, 15}, {50, 25}}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-40, -60},
         {{20, 30}, {1040, 1860}},
         {{10, 15}, {520, 1140}}},
        {"centre, pivot bottom right, offset",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {1, 0},
         {10, -20},
         {300, 100},
         {{250, 940}, {300, 100}},
         {{125, 575}, {150, 50}}},
        {"header bar across the top",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, 0},
         {0, 150},
         {{0, 1770}, {1080, 150}},
         {{0, 1095}, {540, 75}}},
    };
    for (const LayoutCase& c : cases) {
        // A new scene starts at the reference size, so the resize made for one case can't reach
        // the next.
        UiTestScene ui;
        RectTransform& rect = ui.scene.CreateObject(c.name, &ui.canvasObject).AddComponent<RectTransform>();
        rect.SetAnchors(c.anchorMin, c.anchorMax);
        rect.pivot = c.pivot;
        rect.anchoredPosition = c.position;
        rect.sizeDelta = c.sizeDelta;
        ExpectRect(rect.ScreenBounds(), c.onReference, c.name);
        // Only the screen changes here; the element keeps its fields, so its bounds must be worked
        // out from the new canvas size rather than from an earlier result.
        ui.ui.SetScreenSize({540, 1170});
        ExpectRect(rect.ScreenBounds(), c.onTallPhone, c.name);
    }
}

// The scale is the smaller of width / 1080 and height / 1920, so the reference area fits on the
// screen whole, and the canvas size is the screen divided by that scale. For 1920 × 1080 the
// ratios are 1.78 and 0.5625; the second wins and the canvas is 1920 / 0.5625 = 3413.333 units
// wide.
TEST(Canvas, ScaleMatchesTheNarrowerSideOfTheReference) {
    struct Case {
        glm::vec2 screen;
        float scale;
        glm::vec2 canvasSize;
    };
    const Case cases[] = {
        {{1080, 1920}, 1.0f, {1080, 1920}},
        {{1080, 2400}, 1.0f, {1080, 2400}},          // tall phone: width matches, more height
        {{1920, 1080}, 0.5625f, {3413.333f, 1920}},  // desktop landscape: height matches
        {{540, 960}, 0.5f, {1080, 1920}},
    };
    for (const Case& c : cases) {
        UiTestScene ui;
        ui.ui.SetScreenSize(c.screen);
        EXPECT_FLOAT_EQ(ui.canvas.ScaleFactor(), c.scale);
        EXPECT_NEAR(ui.canvas.Size().x, c.canvasSize.x, 1e-2f);
        EXPECT_NEAR(ui.canvas.Size().y, c.canvasSize.y, 1e-2f);
    }
}

// A 400-unit panel scaled ×2 in the middle of the reference screen (covering 140..940 × 560..1360)
// holds a 100-unit badge in its top-right corner scaled ×0.5 (840..940 × 1260..1360 on screen).
class NestedHitTest : public ::testing::Test {
protected:
    // Members are initialised in the order declared: the scene has to come before the panel, and
    // the panel before the badge that is parented to it.
    UiTestScene ui;
    SceneObject& panel = ui.Element("panel", ui.canvasObject, {0.5f, 0.5f}, {0, 0}, {400, 400});
    SceneObject& badge = ui.Element("badge", panel, {1, 1}, {0, 0}, {100, 100});

    void SetUp() override {
        panel.AddComponent<UiImage>();
        badge.AddComponent<UiImage>();
        // The scales multiply down the tree: the badge is 100 × 0.5 × 2 = 100 pixels wide, while
        // the panel is 400 × 2 = 800.
        panel.GetTransform().SetLocalScale({2, 2, 1});
        badge.GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    }

    // Gives a name even when the ray meets nothing, so the tests can compare strings and never
    // read through a null object.
    std::string HitAt(const glm::vec2& point) {
        SceneObject* hit = ui.ui.Input().Raycast(point);
        return hit ? hit->Name() : "nothing";
    }
};

TEST_F(NestedHitTest, TopmostScaledElementWins) {
    // The badge and the panel both cover this point, and the child wins. The next points lie 10
    // pixels beyond the badge's left edge, just inside the panel's lower left corner, and 10
    // pixels outside the panel on either side.
    EXPECT_EQ(HitAt({890, 1310}), "badge");
    EXPECT_EQ(HitAt({830, 1310}), "panel");
    EXPECT_EQ(HitAt({150, 570}), "panel");
    EXPECT_EQ(HitAt({130, 570}), "nothing");
    EXPECT_EQ(HitAt({950, 1310}), "nothing");
}

TEST_F(NestedHitTest, RotationTurnsTheBadgeAboutItsPivot) {
    // A quarter turn about the panel's corner swings the badge out to the right: 940..1040 on screen.
    badge.GetTransform().SetLocalEulerAngles({0, 0, 90});
    // This point is outside the panel's own rectangle, so a child must stay hittable beyond its
    // parent when the parent doesn't clip.
    EXPECT_EQ(HitAt({990, 1310}), "badge");
    EXPECT_EQ(HitAt({890, 1310}), "panel");
}

TEST_F(NestedHitTest, HitsSkipWhatCannotTakeThem) {
    struct Case {
        const char* change;
        void (*apply)(SceneObject& badge);
    };
    // Each change takes the badge out of the hit test by another route, and the panel beneath must
    // then receive the hit.
    const Case cases[] = {
        {"inactive", [](SceneObject& b) { b.SetActive(false); }},
        {"not a raycast target", [](SceneObject& b) { b.GetComponent<UiImage>()->raycastTarget = false; }},
        {"group lets raycasts through",
         [](SceneObject& b) { b.AddComponent<CanvasGroup>().blocksRaycasts = false; }},
        {"graphic disabled", [](SceneObject& b) { b.GetComponent<UiImage>()->SetEnabled(false); }},
        {"scaled to zero",
         [](SceneObject& b) {
             b.GetTransform().SetLocalScale({0, 0, 1});
         }},
    };
    for (const Case& c : cases) {
        // Uses a scene of its own instead of the fixture's, because the changes stay on the badge
        // and would add up from case to case.
        UiTestScene fresh;
        SceneObject& p = fresh.Element("panel", fresh.canvasObject, {0.5f, 0.5f}, {0, 0}, {400, 400});
        SceneObject& b = fresh.Element("badge", p, {1, 1}, {0, 0}, {100, 100});
        p.AddComponent<UiImage>();
        b.AddComponent<UiImage>();
        p.GetTransform().SetLocalScale({2, 2, 1});
        b.GetTransform().SetLocalScale({0.5f, 0.5f, 1});
        // Has to follow the AddComponent calls, as some changes read the badge's UiImage through a
        // pointer.
        c.apply(b);
        SceneObject* hit = fresh.ui.Input().Raycast({890, 1310});
        EXPECT_EQ(hit, &p) << c.change;
    }
}

TEST(RectTransform, ClippingParentLimitsHitsAndSetsTheScissor) {
    UiTestScene ui;
    // The viewport covers 100..300 on both axes. The content starts 150 units further right, at
    // 250..450 × 100..300, so only its strip from 250 to 300 remains visible.
    SceneObject& viewport = ui.Element("viewport", ui.canvasObject, {0, 0}, {100, 100}, {200, 200});
    viewport.GetComponent<RectTransform>()->clipChildren = true;
    SceneObject& content = ui.Element("content", viewport, {0, 0}, {150, 0}, {200, 200});
    content.AddComponent<UiImage>();
    EXPECT_EQ(ui.ui.Input().Raycast({260, 150}), &content);
    EXPECT_EQ(ui.ui.Input().Raycast({320, 150}), nullptr);  // on the content, outside the viewport
    const UiDrawList list = ui.Draw();
    // The viewport has no graphic of its own, so the single command belongs to the content and
    // carries the viewport's rectangle as its clip.
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_TRUE(list.commands[0].clip.enabled);
    ExpectRect(list.commands[0].clip.rect, {{100, 100}, {200, 200}}, "scissor");
}

// Without a canvas above it there is no screen size or scale to resolve against. Resolve then
// gives an empty optional, and hit checks answer false even at the origin.
TEST(RectTransform, OutsideACanvasItHasNoPlace) {
    Scene scene;
    RectTransform& loose = scene.CreateObject("loose").AddComponent<RectTransform>();
    EXPECT_FALSE(loose.Resolve().has_value());
    EXPECT_FALSE(loose.ContainsScreenPoint({0, 0}));
}

}  // namespace
}  // namespace Engine
