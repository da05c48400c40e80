#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Time.h"
#include "game/camera/CameraManager.h"
#include "game/cars/CarController.h"
#include "game/core/Managers.h"
#include "game/race/WorldManager.h"
#include "support/game/AutopilotRace.h"
#include "support/game/FakePlatform.h"

namespace {

using GamePlay::Cars::CarController;

struct RaceCase {
    const char* name;
    int race;
    bool autoRespawn;
    bool pushOff;
    std::vector<std::string> liveCameras;
};

// Plays one attempt of a real race with the autopilot, optionally throwing the car off the road once past
// the first checkpoint, and records which virtual camera the player saw, in order. The runner presses
// start in the very first frame of the race, before the start camera was ever drawn.
class CameraRace : public ::testing::TestWithParam<RaceCase> {
protected:
    void Play(int race, bool pushOff) {
        bool pushed = false;
        report = game.Play(race, [&](CarController& car) {
            lowestTimeScale = std::min(lowestTimeScale, Engine::Time::timeScale());
            Record();
            if (pushOff && !pushed && car.isActive && car.lastCheckpoint >= 1) {
                TestSupport::AutopilotRace::PushOff(car);
                pushed = true;
            }
        });
    }

    void Record() {
        const auto* cam = Core::Managers::Cam();
        const auto* live = cam && cam->CamBrain ? cam->CamBrain->LiveCamera() : nullptr;
        const std::string name = live ? live->GetSceneObject().Name() : "none";
        if (seen.empty() || seen.back() != name) {
            seen.push_back(name);
        }
    }

    TestSupport::FakePlatform platform;
    TestSupport::AutopilotRace game;
    nlohmann::json report;
    std::vector<std::string> seen;
    float lowestTimeScale = 100.0f;
};

TEST_P(CameraRace, PlayerSeesEachPhaseThroughItsCamera) {
    const RaceCase& c = GetParam();
    if (c.autoRespawn) {
        ASSERT_FALSE(game.Launch().overrides.Add("AUTO_RESPAWN=true"));
    }
    Play(c.race, c.pushOff);
    ASSERT_FALSE(report.is_null()) << "the race did not end";
    // The frames before the gameplay scene has its cameras show none.
    std::erase(seen, "none");
    EXPECT_EQ(seen, c.liveCameras);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CameraRace,
    ::testing::Values(
        RaceCase{"WonMultiplayer", 3, false, false, {"RaceVcam_3rd", "Finish_360Vcam", "ResultVcam"}},
        RaceCase{"FellAndLost", 11, false, true, {"RaceVcam_3rd", "DeadVcam"}},
        RaceCase{
            "FellAndRespawned",
            11,
            true,
            true,
            {"RaceVcam_3rd", "DeadVcam", "RespawnVcam", "RaceVcam_3rd", "Finish_360Vcam", "ResultVcam"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraRace, FinishSlowMotionRunsAndNormalTimeReturns) {
    Play(1, false);
    ASSERT_FALSE(report.is_null());
    EXPECT_LT(lowestTimeScale, 0.6f);
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1.35f);
    EXPECT_FLOAT_EQ(Engine::Time::fixedDeltaTime(), 0.02f);
}

}  // namespace
