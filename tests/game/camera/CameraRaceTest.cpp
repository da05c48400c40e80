#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/scene/Rigidbody.h"
#include "game/camera/CameraManager.h"
#include "game/cars/CarController.h"
#include "game/core/LaunchOptions.h"
#include "game/core/Managers.h"
#include "game/core/TunableOverrides.h"
#include "game/race/WorldManager.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/RaceRunner.h"
#include "support/game/FakePlatform.h"

namespace {

using GamePlay::Cars::CarController;

constexpr int MAX_FRAMES = 60 * 60;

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
    void SetUp() override {
        Engine::Log::SetSink([](std::string_view) {});
        Core::LaunchOptions::autopilot = true;
    }
    void TearDown() override {
        Scenes::GameScenes::afterBuild = nullptr;
        Engine::Log::SetSink({});
    }

    void Play(int race, bool pushOff) {
        Core::LaunchOptions::race = race;
        Scenes::GameScenes::afterBuild = [this, race](Engine::SceneObject& managers) {
            auto& runner = managers.AddComponent<Scenes::RaceRunner>();
            runner.firstRace = race;
            runner.lastRace = race;
            runner.out = &report;
        };
        Scenes::GameScenes::Register(scene);
        scene.LoadScene(Scenes::GameScenes::BOOTSTRAP);
        scene.EndFrame();
        bool pushed = false;
        for (int i = 0; i < MAX_FRAMES && report.str().empty(); ++i) {
            scene.Step(1.0f / 60);
            if (!report.str().empty()) {
                break;  // the runner has already set up its next attempt
            }
            lowestTimeScale = std::min(lowestTimeScale, Engine::Time::timeScale());
            Record();
            CarController* car = Core::Managers::World() ? Core::Managers::World()->PlayerCar.Get() : nullptr;
            if (pushOff && !pushed && car && car->isActive && car->lastCheckpoint >= 1) {
                const glm::vec3 p = car->GetTransform().Position();
                car->Body()->SetPosition(p + car->GetTransform().Right() * 60.0f);
                pushed = true;
            }
        }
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
    Engine::Scene scene;
    std::ostringstream report;
    std::vector<std::string> seen;
    float lowestTimeScale = 100.0f;
};

TEST_P(CameraRace, PlayerSeesEachPhaseThroughItsCamera) {
    const RaceCase& c = GetParam();
    if (c.autoRespawn) {
        ASSERT_FALSE(Core::TunableOverrides::Add("AUTO_RESPAWN=true"));
    }
    Play(c.race, c.pushOff);
    ASSERT_FALSE(report.str().empty()) << "the race did not end";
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
    ASSERT_FALSE(report.str().empty());
    EXPECT_LT(lowestTimeScale, 0.6f);
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1.35f);
    EXPECT_FLOAT_EQ(Engine::Time::fixedDeltaTime(), 0.02f);
}

}  // namespace
