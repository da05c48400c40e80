/*
 * Checks which haptic pulses reach the device and that none do when haptics are switched off or
 * unsupported. Each test triggers patterns on the manager, steps the scene so that delayed pulses
 * can play, and then reads the list kept by the fake device. The fixture sets a faster time scale
 * and calls Init before each test.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/core/UserGameData.h"
#include "game/services/VibroManager.h"
#include "support/game/FakePlatform.h"

using Engine::HapticKind;

namespace {

class VibroManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Time::SetTimeScale(1.35f);
        vibro.Init();
    }
    void RunSeconds(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60) {
            scene.Step(1.0f / 60);
        }
    }
    TestSupport::FakePlatform platform;
    Engine::Scene scene;
    Services::VibroManager& vibro = scene.CreateObject("managers").AddComponent<Services::VibroManager>();
};

TEST_F(VibroManagerTest, SelectChainPlaysCountTicksInScaledTime) {
    vibro.TriggerSelect(3, 0.05f);
    // The first tick plays inside the call itself; the other two need frames to pass.
    EXPECT_EQ(platform.haptics->played.size(), 1u);
    RunSeconds(0.2f);
    EXPECT_EQ(platform.haptics->played, (std::vector<HapticKind>(3, HapticKind::Selection)));
    vibro.TriggerSelect(1, 0.05f);
    RunSeconds(0.2f);
    EXPECT_EQ(platform.haptics->played.size(), 4u);
    EXPECT_EQ(platform.haptics->prepared, 1);
}

TEST_F(VibroManagerTest, SwitchingOffSilencesEverythingIncludingPendingRepeats) {
    vibro.TriggerSelect(5, 0.05f);
    // SetState flips the switch and returns the new value, which is also saved. The one pulse
    // counted below is the chain's first tick, played before the switch went off.
    EXPECT_EQ(vibro.SetState(), 0);
    EXPECT_EQ(Core::UserGameData::haptic, 0);
    EXPECT_EQ(platform.database->GetInt("hptc", -1), 0);
    vibro.TriggerHeavyImpact();
    vibro.TriggerSuccessHeavy(1, 0);
    RunSeconds(0.5f);
    EXPECT_EQ(platform.haptics->played.size(), 1u);
    EXPECT_EQ(vibro.SetState(), 1);
    EXPECT_EQ(platform.database->GetInt("hptc", -1), 1);
}

TEST_F(VibroManagerTest, UnsupportedDeviceIsSilent) {
    platform.haptics->supported = false;
    // SetUp has already run Init with the device supported, so it runs again after the flag
    // changes.
    vibro.Init();
    vibro.TriggerLightImpact();
    vibro.TowerConnect(1);
    RunSeconds(0.2f);
    EXPECT_TRUE(platform.haptics->played.empty());
}

TEST_F(VibroManagerTest, CompoundPatterns) {
    vibro.TriggerSuccessHeavy(3, 1.0f);
    vibro.TowerConnect(0);
    vibro.TowerConnect(2);
    RunSeconds(0.3f);
    // Comparing the whole list fixes the order as well as the count, so one extra pulse within the
    // 0.3 s fails.
    EXPECT_EQ(platform.haptics->played,
              (std::vector<HapticKind>{HapticKind::MediumImpact, HapticKind::HeavyImpact,
                                       HapticKind::MediumImpact}));
}

}  // namespace
