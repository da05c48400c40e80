/*
 * Checks that AppWindow holds at most one pending size request: a newer one replaces it, taking it
 * clears it, and sizes with a side out of range leave nothing to take.
 */
#include "engine/runtime/AppWindow.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"

namespace Engine {
namespace {

TEST(AppWindowTest, ARequestIsTakenOnceAndSidesOutOfRangeAreRefused) {
    Scene scene;
    AppWindow& window = scene.Extension<AppWindow>();
    for (const glm::ivec2 bad : {glm::ivec2(0, 900), glm::ivec2(600, 9000), glm::ivec2(-5, -5)}) {
        window.RequestSize(bad);
        EXPECT_FALSE(window.TakeRequest()) << bad.x << "x" << bad.y;
    }
    window.RequestSize({640, 1000});
    window.RequestSize({720, 1280});
    EXPECT_EQ(window.TakeRequest(), glm::ivec2(720, 1280)) << "the latest wish wins";
    EXPECT_FALSE(window.TakeRequest());
}

}  // namespace
}  // namespace Engine
