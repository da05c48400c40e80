/*
 * Checks which virtual camera the manager makes live in each phase of a race, and how the view
 * gets there. The fixture builds the real rig, connects it to a car and steps the scene; the
 * manager's calls change priorities and the default blend, and the brain acts on them at the next
 * step. A table covers the phases, and separate tests cover camera positions, damping, the finish
 * orbit, lenses and what may carry over from one race to the next. Build has to come first in
 * every fixture test, because it fills the pointers the others use.
 */
#include "game/camera/CameraManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/FollowOffsetBody.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/camera/CameraRig.h"
#include "game/core/ABTesting.h"
#include "support/game/FakePlatform.h"

namespace {

using Engine::BlendStyle;
using GamePlay::Camera::CameraManager;
using GamePlay::Camera::CameraRig;
using Priorities = std::map<std::string, int>;

constexpr float FRAME = 1.0f / 60.0f;

// The game's camera rig on a bare manager object, following a stand-in car at the start line.
class CameraManagerTest : public ::testing::Test {
protected:
    void Build(bool thirdPerson) {
        // The flag is set before the rig is built because it decides which of the two race cameras
        // RaceVcam stands for. It is static and keeps its value between tests, so each Build sets
        // it anew.
        Core::ABTesting::CAMERA_VIEW_3RD = thirdPerson;
        managers = &scene.Instantiate(
            Engine::Template{"Managers", [](Engine::SceneObject& root) { CameraRig::Build(root); }});
        car = &scene.CreateObject("Car");
        car->GetTransform().SetPosition({3.0f, 50.0f, 20.0f});
        // The car must exist and stand in its place before the rig is connected to it.
        CameraRig::Connect(*managers, *car);
        cam = managers->GetComponent<CameraManager>();
        brain = cam->CamBrain.Get();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            scene.Step(FRAME);
        }
    }

    // Every camera that is switched on, with its priority.
    Priorities ActivePriorities() const {
        // Cameras that are switched off are left out, so comparing the whole map also checks which
        // ones are on. RaceVcam refers to the view in use, which is why the tables name
        // RaceVcam_3rd.
        Priorities result;
        for (const auto* vcam :
             {&cam->StartVcam, &cam->RaceVcam, &cam->DeadVcam, &cam->RespawnVcam, &cam->FinishVcam,
              &cam->Finish_360Vcam, &cam->FinishLandingVcam, &cam->ResultVcam}) {
            if (vcam->Get() && vcam->Get()->IsActiveAndEnabled()) {
                result[Name(vcam->Get())] = vcam->Get()->priority;
            }
        }
        return result;
    }

    static std::string Name(const Engine::VirtualCamera* vcam) {
        return vcam ? vcam->GetSceneObject().Name() : "none";
    }

    // Declared before the scene, so it is built first and destroyed last, and is there for as long
    // as the scene's objects are.
    TestSupport::FakePlatform platform;
    Engine::Scene scene;
    Engine::SceneObject* managers = nullptr;
    Engine::SceneObject* car = nullptr;
    CameraManager* cam = nullptr;
    Engine::CameraBrain* brain = nullptr;
};

const glm::vec3 PINS{0.0f, 10.0f, 400.0f};
const glm::vec3 CAR_TARGET{2.0f, 10.0f, 385.0f};

struct PhaseCase {
    const char* name;
    /// The calls of the phase, made after a new race has cut to the start camera.
    std::function<void(CameraManager&)> calls;
    /// Game seconds to let pass after the calls.
    float seconds;
    const char* live;
    BlendStyle style;
    float blendSeconds;
    Priorities priorities;
};

// The state after ToStartVCAM in the third person view. The dead and finish cameras are missing
// because they are still switched off.
const Priorities HOME{{"StartVcam", 10}, {"RaceVcam_3rd", 5}, {"RespawnVcam", 3}, {"ResultVcam", 1}};

// Takes its base by value, so the shared constants stay unchanged. A name in `changes` replaces
// the old priority or adds a camera that was off.
Priorities With(Priorities base, const Priorities& changes) {
    for (const auto& [name, priority] : changes) {
        base[name] = priority;
    }
    return base;
}

class CameraPhases : public CameraManagerTest, public ::testing::WithParamInterface<PhaseCase> {};

TEST_P(CameraPhases, LiveCameraBlendAndPrioritiesPerPhase) {
    const PhaseCase& c = GetParam();
    Build(true);
    cam->ToStartVCAM();
    // Lets the cut to the start camera take effect, so the blend measured later comes from the
    // phase's own calls.
    Frames(1);
    c.calls(*cam);
    // Even with zero seconds one frame is stepped, because the brain picks its live camera during
    // a step.
    Frames(1 + static_cast<int>(c.seconds / FRAME));
    EXPECT_EQ(Name(brain->LiveCamera()), c.live);
    EXPECT_EQ(brain->defaultBlend.style, c.style);
    EXPECT_FLOAT_EQ(brain->defaultBlend.duration, c.blendSeconds);
    EXPECT_FALSE(brain->ignoreTimeScale) << "every blend runs on game time";
    EXPECT_EQ(ActivePriorities(), c.priorities);
}

const auto RACE = [](CameraManager& m) { m.ToRaceVCAM(1.8f); };
// The race after the dead camera has been used once: it stays switched on and falls back to 4,
// below the race camera's 10. A first race start has no DeadVcam entry, so those rows build on
// HOME instead.
const Priorities RACING = With(HOME, {{"StartVcam", 1}, {"RaceVcam_3rd", 10}, {"DeadVcam", 4}});

// In each row the live camera is the active one with the highest priority. The two platform finish
// rows make the same call and differ in waiting time: after 1.0 second the orbit at 12 is live,
// and by 1.8 seconds the manager has raised ResultVcam to 20 by itself.
INSTANTIATE_TEST_SUITE_P(
    Table, CameraPhases,
    ::testing::Values(
        PhaseCase{"Home", [](CameraManager&) {}, 0.0f, "StartVcam", BlendStyle::Cut, 0.0f, HOME},
        PhaseCase{"RaceStartSingle", RACE, 0.0f, "RaceVcam_3rd", BlendStyle::EaseInOut, 1.8f,
                  With(HOME, {{"StartVcam", 1}, {"RaceVcam_3rd", 10}})},
        PhaseCase{"RaceStartMultiplayer", [](CameraManager& m) { m.ToRaceVCAM(3.3f); }, 0.0f, "RaceVcam_3rd",
                  BlendStyle::EaseInOut, 3.3f, With(HOME, {{"StartVcam", 1}, {"RaceVcam_3rd", 10}})},
        PhaseCase{"ContinueFromCheckpoint", [](CameraManager& m) { m.ToRaceCam_AfterRespawn(); }, 0.0f,
                  "RaceVcam_3rd", BlendStyle::EaseInOut, 0.0f,
                  With(HOME, {{"StartVcam", 1}, {"RaceVcam_3rd", 10}})},
        PhaseCase{"FallRaceLost",
                  [](CameraManager& m) {
                      m.ToRaceVCAM(1.8f);
                      m.ToDeadVCAM(1.5f);
                  },
                  0.0f, "DeadVcam", BlendStyle::EaseInOut, 1.5f, With(RACING, {{"DeadVcam", 11}})},
        PhaseCase{"FallThenRespawnView",
                  [](CameraManager& m) {
                      // The dead camera keeps 11 while the respawn view takes 15, so the view
                      // changes without anything being lowered.
                      m.ToRaceVCAM(1.8f);
                      m.ToDeadVCAM(0.8f);
                      m.ToRespawnVCAM(glm::vec3(0.0f, 40.0f, 100.0f));
                  },
                  0.0f, "RespawnVcam", BlendStyle::EaseInOut, 2.0f,
                  With(RACING, {{"DeadVcam", 11}, {"RespawnVcam", 15}})},
        PhaseCase{"RespawnBackToRace",
                  [](CameraManager& m) {
                      // Going back to the race has to undo both raised cameras, 11 to 4 and 15 to
                      // 3, or the race camera's 10 would not win.
                      m.ToDeadVCAM(0.8f);
                      m.ToRespawnVCAM(glm::vec3(0.0f, 40.0f, 100.0f));
                      m.ToRaceVCAM(1.8f);
                  },
                  0.0f, "RaceVcam_3rd", BlendStyle::EaseInOut, 1.8f, RACING},
        PhaseCase{"PlatformFinishOrbit", [](CameraManager& m) { m.ToFinishVCAM(PINS, CAR_TARGET); }, 1.0f,
                  "Finish_360Vcam", BlendStyle::EaseIn, 0.9f, With(HOME, {{"Finish_360Vcam", 12}})},
        PhaseCase{"PlatformFinishResult", [](CameraManager& m) { m.ToFinishVCAM(PINS, CAR_TARGET); }, 1.8f,
                  "ResultVcam", BlendStyle::EaseIn, 1.8f, With(HOME, {{"Finish_360Vcam", 12}, {"ResultVcam", 20}})},
        PhaseCase{"JumpFinishBoost", [](CameraManager& m) { m.ToFinishVCAM(); }, 0.0f, "FinishVcam",
                  BlendStyle::EaseIn, 2.7f * 0.35f, With(HOME, {{"FinishVcam", 12}})},
        PhaseCase{"JumpFinishLanding",
                  [](CameraManager& m) {
                      // Each finish step outbids the one before, 12 and then 15, so the earlier
                      // camera can keep its priority.
                      m.ToFinishVCAM();
                      m.ToFinishLandingVCAM();
                  },
                  0.0f, "FinishLandingVcam", BlendStyle::EaseInOut, 1.5f,
                  With(HOME, {{"FinishVcam", 12}, {"FinishLandingVcam", 15}})},
        PhaseCase{"JumpFinishResult",
                  [](CameraManager& m) {
                      // The third step goes to 20, above both finish cameras, which stay switched
                      // on underneath.
                      m.ToFinishVCAM();
                      m.ToFinishLandingVCAM();
                      m.ToResultVCAM(glm::vec3(0.0f, 10.0f, 420.0f));
                  },
                  0.0f, "ResultVcam", BlendStyle::EaseInOut, 2.0f,
                  With(HOME, {{"FinishVcam", 12}, {"FinishLandingVcam", 15}, {"ResultVcam", 20}})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraManagerTest, NewRaceCutsToTheStartCameraWhateverTheLastRaceEndedOn) {
    Build(true);
    cam->ToStartVCAM();
    cam->ToRaceVCAM(1.8f);
    cam->ToDeadVCAM(1.5f);
    cam->ToFinishVCAM(PINS, CAR_TARGET);
    // Half a second into the finish the orbit's timed change to the result view is still to come,
    // which is the state a new race has to cancel.
    Frames(30);
    car->GetTransform().SetPosition({0.0f, 80.0f, 0.0f});
    cam->ToStartVCAM();
    Frames(1);
    EXPECT_EQ(Name(brain->LiveCamera()), "StartVcam");
    EXPECT_FALSE(brain->IsBlending());
    // The car is at (0, 80, 0), so the camera stands 4.6 above and 12 behind it. Reaching that in
    // one frame shows a cut without damping from the old position.
    EXPECT_EQ(brain->GetTransform().Position(), glm::vec3(0.0f, 84.6f, -12.0f))
        << "start offset from the car";
    // Two more seconds go past the moment at which the old orbit would have brought in the result
    // camera.
    Frames(120);
    EXPECT_EQ(Name(brain->LiveCamera()), "StartVcam") << "the old orbit must not end in the new race";
}

TEST_F(CameraManagerTest, DeadCameraRisesAboveTheRaceCameraAndKeepsWatchingTheCar) {
    Build(true);
    cam->ToStartVCAM();
    cam->ToRaceVCAM(1.8f);
    Frames(10);
    // Read before the call, because the dead camera is placed relative to where the race camera is
    // at that moment.
    const glm::vec3 racePosition = cam->RaceVcam->GetTransform().Position();
    cam->ToDeadVCAM(1.5f);
    // No frame is stepped in between: ToDeadVCAM places the camera itself, 8 above the race
    // camera.
    EXPECT_EQ(cam->DeadVcam->GetTransform().Position(), racePosition + glm::vec3(0.0f, 8.0f, 0.0f));
    EXPECT_EQ(cam->DeadVcam->lookAt.Get(), car);
    cam->ToRespawnVCAM(glm::vec3(1.0f, 2.0f, 3.0f));
    // The respawn view ends the watching, so the dead camera no longer turns after the car when it
    // is put back on the track.
    EXPECT_EQ(cam->DeadVcam->lookAt.Get(), nullptr);
    // The given point (1, 2, 3) is offset by 28 up and 26 back.
    EXPECT_EQ(cam->RespawnVcam->GetTransform().Position(), glm::vec3(1.0f, 30.0f, -23.0f));
}

struct DampingCase {
    const char* name;
    bool thirdPerson;
    bool startRace;
    glm::vec3 damping;
    float yawDamping;
};

class RaceDamping : public CameraManagerTest, public ::testing::WithParamInterface<DampingCase> {};

TEST_P(RaceDamping, TableOfTheTwoViews) {
    const DampingCase& c = GetParam();
    Build(c.thirdPerson);
    Engine::FollowOffsetBody* body = cam->RaceCamTransposer.Get();
    ASSERT_NE(body, nullptr);
    // A marker that no table row of the third person view expects: if 0.7 is still there
    // afterwards, the call left the yaw damping alone, as the top view must.
    body->yawDamping = 0.7f;
    cam->SetupRaceCamTransposer(c.startRace);
    EXPECT_EQ(body->damping, c.damping);
    EXPECT_FLOAT_EQ(body->yawDamping, c.yawDamping);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RaceDamping,
    ::testing::Values(DampingCase{"ThirdRace", true, true, {1.5f, 1.5f, 1.0f}, 5.5f},
                      DampingCase{"ThirdRigid", true, false, glm::vec3(0.0f), 0.0f},
                      DampingCase{"TopRaceLeavesYaw", false, true, {1.5f, 1.5f, 1.5f}, 0.7f},
                      DampingCase{"TopRigidLeavesYaw", false, false, glm::vec3(0.0f), 0.7f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraManagerTest, RaceCameraFollowsTheExperimentFlag) {
    Build(false);
    EXPECT_EQ(cam->RaceVcam.Get(), cam->RaceVcam_Top.Get());
    EXPECT_FALSE(cam->RaceVcam_3rd->GetSceneObject().ActiveSelf());
    Core::ABTesting::CAMERA_VIEW_3RD = true;
    // Calling SetRaceCam again applies the changed flag. It has to move three things together: the
    // RaceVcam reference, the transposer whose damping is set later, and which camera object is
    // on. With both left on, the two views would compete by priority.
    cam->SetRaceCam();
    EXPECT_EQ(cam->RaceVcam.Get(), cam->RaceVcam_3rd.Get());
    EXPECT_EQ(cam->RaceCamTransposer.Get(), cam->RaceVcam_3rd->GetComponent<Engine::FollowOffsetBody>());
    EXPECT_TRUE(cam->RaceVcam_3rd->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(cam->RaceVcam_Top->GetSceneObject().ActiveSelf());
}

TEST_F(CameraManagerTest, ContinueFromCheckpointGetsRaceDampingAfterAFifthOfASecond) {
    Build(true);
    cam->ToRaceCam_AfterRespawn();
    EXPECT_EQ(cam->RaceCamTransposer->damping, glm::vec3(0.0f));
    // Turns 0.15 game seconds into steps by dividing by the scaled frame time. At scale 1 that is
    // about 9 frames, still short of the fifth of a second during which the camera follows
    // rigidly.
    Frames(static_cast<int>(0.15f / (FRAME * Engine::Time::timeScale())));
    EXPECT_EQ(cam->RaceCamTransposer->damping, glm::vec3(0.0f));
    // At scale 1 six more frames add 0.1 second, which passes 0.2 and brings the race damping.
    Frames(6);
    EXPECT_EQ(cam->RaceCamTransposer->damping, glm::vec3(1.5f, 1.5f, 1.0f));
}

TEST(CameraManagerPath, FinishOrbitIsARisingThreeQuarterEllipse) {
    const glm::vec3 c{10.0f, 20.0f, 30.0f};
    const auto path = CameraManager::GetFinishCamPath(c);
    ASSERT_EQ(path.size(), 10u);
    EXPECT_NEAR(glm::distance(path.front(), c + glm::vec3(15.0f, 2.4f, 2.0f)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(path.back(), c + glm::vec3(0.0f, 11.9f, -11.5f)), 0.0f, 1e-4f);
    // Stops before the last point. Eight steps of 0.5 lift the path from 2.4 to 6.4 above the
    // centre, and the final step of 5.5 reaches the 11.9 checked above.
    for (size_t i = 1; i + 1 < path.size(); ++i) {
        EXPECT_NEAR(path[i].y - path[i - 1].y, 0.5f, 1e-4f) << "only the last point gets the extra height";
    }
    EXPECT_NEAR(path[9].y - path[8].y, 5.5f, 1e-4f);
}

TEST_F(CameraManagerTest, FinishFieldOfViewEasesTowardsTheBoostTarget) {
    Build(true);
    cam->ToFinishVCAM();
    // The easing depends on the fixed time step, so it is pinned here. Each call then covers 6
    // percent of the remaining distance: from 100 towards 150 it would give 103.
    Engine::Time::SetFixedDeltaTime(0.02f);
    for (const auto& [scale, target] : {std::pair{1.0f, 150.0f}, std::pair{0.0f, 75.0f}}) {
        // Read again on each pass, because the second call continues from the lens the first one
        // left.
        const float before = cam->FinishVcam->fieldOfView;
        cam->SetFinishFOV(scale);
        EXPECT_NEAR(cam->FinishVcam->fieldOfView, before + (target - before) * 0.06f, 1e-4f);
    }
}

TEST_F(CameraManagerTest, ResultViewsCopyPitchAndRollWithYawZero) {
    Build(true);
    // The two finish cameras get different angles, so copying from the wrong one fails. Without a
    // point the result view copies FinishVcam, with a point FinishLandingVcam.
    cam->FinishVcam->GetTransform().SetEulerAngles({40.0f, 75.0f, 5.0f});
    cam->FinishLandingVcam->GetTransform().SetEulerAngles({30.0f, -60.0f, -3.0f});
    cam->ToResultVCAM();
    glm::vec3 euler = cam->ResultVcam->GetTransform().EulerAngles();
    EXPECT_NEAR(euler.x, 40.0f, 1e-3f);
    EXPECT_NEAR(euler.y, 0.0f, 1e-3f);
    EXPECT_NEAR(euler.z, 5.0f, 1e-3f);
    cam->ToResultVCAM(glm::vec3(1.0f, 2.0f, 3.0f));
    euler = cam->ResultVcam->GetTransform().EulerAngles();
    EXPECT_NEAR(euler.x, 30.0f, 1e-3f);
    EXPECT_NEAR(euler.y, 0.0f, 1e-3f);
    // Compared as an angle difference, because a roll of -3 may be read back as 357.
    EXPECT_NEAR(Engine::Mathf::DeltaAngle(-3.0f, euler.z), 0.0f, 1e-3f);
    EXPECT_EQ(cam->ResultVcam->GetTransform().Position(), glm::vec3(1.0f, 18.0f, -13.0f));
    EXPECT_FLOAT_EQ(cam->ResultVcam->fieldOfView, 90.0f);
}

}  // namespace
