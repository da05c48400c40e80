/*
 * Checks where a vertical layout puts its children, and that it closes the gap when one is
 * switched off.
 */
#include "engine/ui/UiVerticalLayout.h"

#include <gtest/gtest.h>

#include "UiTestScene.h"

namespace Engine {
namespace {

using UiTest::UiTestScene;

TEST(UiVerticalLayout, StacksActiveRowsFromTheTop) {
    UiTestScene ui;
    SceneObject& table = ui.Element("table", ui.canvasObject, {0.5f, 1}, {0, -200}, {600, 1000});
    UiVerticalLayout& layout = table.AddComponent<UiVerticalLayout>();
    layout.spacing = 10;
    layout.paddingTop = 5;
    SceneObject* rows[3];
    for (int i = 0; i < 3; ++i) {
        rows[i] = &ui.Element("row", table, {0.5f, 0.5f}, {0, 0}, {500.0f + 20.0f * i, 100});
    }
    // The table's top is at 1720 on the reference screen.
    const auto topOf = [&](int i) { return rows[i]->GetComponent<RectTransform>()->ScreenBounds().Max().y; };
    ui.Draw();
    // 1720 less the padding of 5 gives 1715; each further row sits its height of 100 plus the
    // spacing of 10 lower.
    EXPECT_FLOAT_EQ(topOf(0), 1715);
    EXPECT_FLOAT_EQ(topOf(1), 1605);
    EXPECT_FLOAT_EQ(topOf(2), 1495);
    EXPECT_FLOAT_EQ(rows[2]->GetComponent<RectTransform>()->ScreenBounds().size.x, 540);
    // An inactive row gives up its height and its spacing, so the third row takes the second one's
    // place.
    rows[1]->SetActive(false);
    ui.scene.Step(1.0f / 60);
    EXPECT_FLOAT_EQ(topOf(2), 1605);
}

}  // namespace
}  // namespace Engine
