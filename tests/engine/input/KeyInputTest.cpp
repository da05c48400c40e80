/*
 * Checks how held keys and a stick become one steering axis from -1 to 1. Tests set buttons or the
 * stick on the scene's KeyInput, step the scene for a given time and read Steering. The axis moves
 * only as the scene steps and scaled time runs, so Time is reset around each test.
 */
#include "engine/input/KeyInput.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace Engine {
namespace {

constexpr float FRAME = 1.0f / 60.0f;

class KeyInputTest : public ::testing::Test {
protected:
    void SetUp() override { Time::Reset(); }
    void TearDown() override { Time::Reset(); }
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame: 0.05 s is 3 frames, even if the division gives
        // 2.9999.
        for (int i = 0; i < static_cast<int>(seconds / FRAME + 0.5f); ++i) {
            scene.Step(FRAME);
        }
    }
    Scene scene;
    KeyInput& keys = scene.Extension<KeyInput>();
};

TEST_F(KeyInputTest, AHeldKeyRampsToFullLockAndALetGoReturnsSlowly) {
    struct Case {
        float held;
        float expected;
    };
    // Full lock after 1 / RISE_PER_SECOND = 0.2 s, not at once: a tap turns a little.
    for (const Case c : {Case{0.05f, 0.25f}, Case{0.1f, 0.5f}, Case{0.2f, 1.0f}, Case{1.0f, 1.0f}}) {
        // No step follows the release in the round before, so the axis would otherwise start from
        // where that round left it.
        keys.SetSteering(0.0f);
        keys.SetSteerButton(SteerButton::KeyD, true);
        Run(c.held);
        EXPECT_NEAR(keys.Steering(), c.expected, 1e-3f) << "held " << c.held << " s";
        keys.SetSteerButton(SteerButton::KeyD, false);
    }
    // The last round ended at full lock with the key up, so the return starts from exactly 1.
    Run(0.5f);
    EXPECT_NEAR(keys.Steering(), 1.0f - 0.5f * KeyInput::RETURN_PER_SECOND, 1e-3f);
    EXPECT_FALSE(keys.SteeringHeld());
}

TEST_F(KeyInputTest, EitherKeyOfADirectionSteersAndOppositeKeysCancel) {
    keys.SetSteerButton(SteerButton::ArrowLeft, true);
    keys.SetSteerButton(SteerButton::PadLeft, true);
    keys.SetSteerButton(SteerButton::ArrowLeft, false);
    Run(0.3f);
    EXPECT_FLOAT_EQ(keys.Steering(), -1.0f) << "the pad's left is still held";
    keys.SetSteerButton(SteerButton::KeyD, true);
    Run(0.3f);
    EXPECT_FLOAT_EQ(keys.Steering(), 0.0f);
    // Cancelled keys still count as held, although the axis rests at 0 just as with no key down.
    EXPECT_TRUE(keys.SteeringHeld());
}

TEST_F(KeyInputTest, TheStickSetsHowFarAndItsDeadZoneCountsAsCentred) {
    keys.SetStick(0.5f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(keys.Steering(), 0.5f);
    keys.SetStick(0.1f);
    keys.SetSteerButton(SteerButton::ArrowLeft, true);
    Run(0.5f);
    EXPECT_FLOAT_EQ(keys.Steering(), -1.0f) << "a drifting stick leaves the keys in charge";
    // Out-of-range stick values are clamped to 1, and a stick outside its dead zone wins over the
    // left key, which is still down.
    keys.SetStick(7.0f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(keys.Steering(), 1.0f);
}

TEST_F(KeyInputTest, AxisStandsStillWhilePaused) {
    keys.SetSteerButton(SteerButton::KeyA, true);
    Time::SetPaused(true);
    Run(0.5f);
    EXPECT_FLOAT_EQ(keys.Steering(), 0.0f);
}

}  // namespace
}  // namespace Engine
