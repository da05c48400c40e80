/*
 * Steps a scene of four coins and reads their turn back from their rotations, to pin that the
 * angle follows the shared game clock and not how long a coin has been enabled.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/track/objects/CoinSpin.h"

using namespace GamePlay::TrackObjects;

namespace {

float TurnDegrees(const Engine::SceneObject& coin) {
    // glm::angle carries no sign, so the axis supplies it: 90 degrees about -y reads as -90.
    const glm::quat q = coin.GetTransform().LocalRotation();
    return glm::degrees(glm::angle(q)) * (glm::axis(q).y < 0 ? -1.0f : 1.0f);
}

// Coins turn together by the clock; a hidden coin stays where it was and a removed one is forgotten,
// whichever place of the spinner's list it held.
TEST(CoinSpinTest, EnabledCoinsTurnTogetherByTheClock) {
    Engine::Time::Reset();
    Engine::Scene scene;
    Engine::SceneObject* coins[4];
    for (Engine::SceneObject*& coin : coins) {
        coin = &scene.CreateObject("Coin");
        coin->AddComponent<CoinSpin>();
    }
    scene.Step(0.1f);
    const float first = TurnDegrees(*coins[0]);
    EXPECT_NEAR(first, CoinSpin::DEGREES_PER_SECOND * Engine::Time::time(), 0.01f);
    // Hiding the first coin and destroying the second changes the list at its front; the two coins
    // behind them must still match the clock.
    coins[0]->SetActive(false);
    scene.Destroy(*coins[1]);
    scene.Step(0.1f);
    scene.Step(0.1f);
    EXPECT_FLOAT_EQ(TurnDegrees(*coins[0]), first);
    EXPECT_NEAR(TurnDegrees(*coins[2]), CoinSpin::DEGREES_PER_SECOND * Engine::Time::time(), 0.01f);
    EXPECT_EQ(coins[2]->GetTransform().LocalRotation(), coins[3]->GetTransform().LocalRotation());
    // Switched back on, the coin takes up the others' angle at the next step and does not resume
    // from first.
    coins[0]->SetActive(true);
    scene.Step(0.1f);
    EXPECT_EQ(coins[0]->GetTransform().LocalRotation(), coins[3]->GetTransform().LocalRotation());
}

}  // namespace
