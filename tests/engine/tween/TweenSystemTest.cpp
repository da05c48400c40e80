/*
 * Pauses the game time of a scene and steps it, with one object scaled in game time and another in
 * real time, to show that only the second moves.
 */
#include "engine/tween/TweenSystem.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace Engine {
namespace {

TEST(TweenSystemTest, APauseHoldsScaledTweensAndLetsUnscaledOnesRun) {
    // Time is shared by the whole process, so it is reset before and after; a pause left behind
    // would stop later tests.
    Time::Reset();
    Scene scene;
    SceneObject& world = scene.CreateObject("world");
    SceneObject& panel = scene.CreateObject("panel");
    TweenSystem& tweens = scene.Extension<TweenSystem>();
    tweens.ScaleTo(world, glm::vec3(2.0f), 1.0f);
    tweens.ScaleTo(panel, glm::vec3(2.0f), 1.0f).SetUnscaled();

    Time::SetPaused(true);
    // Twelve steps make 1.2 s, beyond the 1 s duration, so the inexact 0.1 cannot leave the panel
    // short of its end.
    for (int i = 0; i < 12; ++i) {
        scene.Step(0.1f);
    }
    EXPECT_FLOAT_EQ(world.GetTransform().LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(panel.GetTransform().LocalScale().x, 2.0f);
    Time::Reset();
}

}  // namespace
}  // namespace Engine
