/*
 * Checks how the alpha of nested canvas groups reaches what is drawn. The fixture places an image
 * inside two groups, and the tests change the groups, draw the scene and read the colour of the
 * first vertex in the draw list. Nothing is cached in the fixture, so each reading reflects the
 * settings of that moment. A separate scene checks text whose colour comes from a tag.
 */
#include "engine/ui/CanvasGroup.h"

#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace Engine {
namespace {

using UiTest::UiTestScene;

// outer group → inner group → image (alpha 0.8)
class CanvasGroupAlpha : public ::testing::Test {
protected:
    // The order of these members matters: each initialiser uses one declared above it, and members
    // are initialised in declaration order.
    UiTestScene ui;
    SceneObject& outer = ui.Element("outer", ui.canvasObject, {0.5f, 0.5f}, {0, 0}, {500, 500});
    SceneObject& inner = ui.Element("inner", outer, {0.5f, 0.5f}, {0, 0}, {300, 300});
    SceneObject& picture = ui.Element("picture", inner, {0.5f, 0.5f}, {0, 0}, {100, 100});
    CanvasGroup& outerGroup = outer.AddComponent<CanvasGroup>();
    CanvasGroup& innerGroup = inner.AddComponent<CanvasGroup>();

    void SetUp() override { picture.AddComponent<UiImage>().color = {1, 1, 1, 0.8f}; }

    // An empty list also reads as 0, so this cannot tell an image drawn with alpha 0 from one not
    // drawn at all. The triangle count test covers that difference.
    float DrawnAlpha() {
        const UiDrawList list = ui.Draw();
        return list.vertices.empty() ? 0.0f : list.vertices.front().color.w;
    }
};

TEST_F(CanvasGroupAlpha, MultipliesDownTheSubtree) {
    struct Case {
        const char* name;
        float outerAlpha, innerAlpha;
        bool innerIgnoresParents, outerDisabled;
        float expected;
    };
    // Both halved gives 0.5 * 0.5 * 0.8 = 0.2. Ignoring or disabling the outer group leaves 0.5 *
    // 0.8 = 0.4. An outer alpha of 3 counts as 1, which gives 0.4 rather than 1.2.
    const Case cases[] = {
        {"opaque groups", 1, 1, false, false, 0.8f},
        {"both halved", 0.5f, 0.5f, false, false, 0.2f},
        {"inner ignores the outer", 0.5f, 0.5f, true, false, 0.4f},
        {"outer disabled", 0.5f, 0.5f, false, true, 0.4f},
        {"out of range clamps", 3.0f, 0.5f, false, false, 0.4f},
        {"invisible draws nothing", 0.0f, 1.0f, false, false, 0.0f},
    };
    for (const Case& c : cases) {
        // The groups live on from case to case, so every setting is written each time; otherwise a
        // disabled outer group would carry over into the next case.
        outerGroup.alpha = c.outerAlpha;
        innerGroup.alpha = c.innerAlpha;
        innerGroup.ignoreParentGroups = c.innerIgnoresParents;
        outerGroup.SetEnabled(!c.outerDisabled);
        EXPECT_NEAR(DrawnAlpha(), c.expected, 1e-5f) << c.name;
    }
}

TEST_F(CanvasGroupAlpha, InvisibleGroupDrawsNoTriangles) {
    outerGroup.alpha = 0;
    EXPECT_EQ(ui.Draw().TriangleCount(), 0u);
}

TEST(CanvasGroup, FadesRichTextColoursWithTheLabel) {
    UiTestScene ui;
    SceneObject& label = ui.Element("label", ui.canvasObject, {0.5f, 0.5f}, {0, 0}, {600, 200});
    label.AddComponent<CanvasGroup>().alpha = 0.5f;
    UiText& text = label.AddComponent<UiText>();
    text.text = "<color=#FF0000>x</color>";
    text.color = {1, 1, 1, 0.5f};
    const UiDrawList list = ui.Draw();
    ASSERT_FALSE(list.vertices.empty());
    // The tag replaces the label's white with red but not its alpha: 0.5 from the text times 0.5
    // from the group gives 0.25.
    EXPECT_EQ(list.vertices.front().color, glm::vec4(1, 0, 0, 0.25f));
}

}  // namespace
}  // namespace Engine
