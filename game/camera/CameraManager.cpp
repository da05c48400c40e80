/*
 * Directs the race's views by ranking virtual cameras: each To... method sets a blend, places or
 * tunes the camera it needs, then raises that camera's priority. A later phase mostly wins by a
 * higher live value, so earlier cameras can stay raised until ToStartVCAM puts them all back to
 * idle. RaceVcam and RaceCamTransposer are chosen together in SetRaceCam and used by the other
 * methods, while CamBlend carries the blend settings to the brain. The platform finish alone is
 * driven by a tween, whose completion leads to the result view.
 */
#include "game/camera/CameraManager.h"

#include <cmath>
#include <vector>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/FollowOffsetBody.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/ABTesting.h"
#include "game/core/Constants.h"

namespace GamePlay::Camera {

using Engine::BlendStyle;

namespace {

constexpr glm::vec3 kDeadRise{0.0f, 8.0f, 0.0f};
// CameraRig pitches the respawn camera at a fixed 47.1 degrees, which is atan(28 / 26). Change
// this offset and that pitch together, or the checkpoint leaves the middle of the view.
constexpr glm::vec3 kRespawnOffset{0.0f, 28.0f, -26.0f};
constexpr glm::vec3 kTestingVideoOffset{0.0f, 28.0f, -26.0f};
constexpr float kTestingVideoFov = 66.0f;
constexpr glm::vec3 kResultOverPins{0.0f, 20.0f, -10.0f};
constexpr glm::vec3 kResultOverCar{0.0f, 16.0f, -16.0f};
// Where the orbit camera waits during kOrbitDelay, 4 units behind the first path point, so that
// the move begins with a short glide onto the path.
constexpr glm::vec3 kOrbitStartShift{0.0f, 0.0f, -4.0f};
constexpr float kResultFov = 90.0f;
constexpr float kOrbitDelay = 0.45f;
constexpr float kOrbitDuration = 1.2f;

// Keeps pitch and roll but faces the view along +z, the direction of the tracks: {25, 40, 0}
// becomes {25, 0, 0}.
glm::vec3 WithoutYaw(const glm::vec3& euler) {
    return {euler.x, 0.0f, euler.z};
}

}  // namespace

Engine::Transform* CameraManager::MainCamTransform() const {
    Engine::SceneObject* object = mainCamObject_.Get();
    return object ? &object->GetTransform() : nullptr;
}

void CameraManager::Awake() {
    if (const Engine::CameraBrain* brain = CamBrain.Get()) {
        // Copied before any switch, because SetBlendTime changes only style and duration and then
        // writes the whole struct back to the brain.
        CamBlend = brain->defaultBlend;
        mainCamObject_ = &brain->GetSceneObject();
    }
    SetRaceCam();
}

// RaceCamTransposer must be refreshed whenever RaceVcam changes, since damping and the respawn
// offset are taken from it. If the chosen camera is unset it becomes null, and
// SetupRaceCamTransposer does nothing.
void CameraManager::SetRaceCam() {
    const bool thirdPerson = Core::ABTesting::CAMERA_VIEW_3RD;
    RaceVcam = thirdPerson ? RaceVcam_3rd : RaceVcam_Top;
    SetCameraActive(thirdPerson ? RaceVcam_Top : RaceVcam_3rd, false);
    RaceCamTransposer = RaceVcam ? RaceVcam->GetComponent<Engine::FollowOffsetBody>() : nullptr;
    SetCameraActive(RaceVcam, true);
}

// Call this before raising a priority. The brain keeps the setting until the next call, so a
// switch made without one reuses the last blend.
void CameraManager::SetBlendTime(float sec, bool ignoreTimeScale, BlendStyle blendStyle) {
    CamBlend.style = blendStyle;
    CamBlend.duration = sec;
    if (Engine::CameraBrain* brain = CamBrain.Get()) {
        brain->ignoreTimeScale = ignoreTimeScale;
        brain->defaultBlend = CamBlend;
    }
}

// Zero damping keeps the camera exactly at its offset, which suits cuts and sudden moves of the
// car; the race values let it trail smoothly. Only the third-person camera follows the car's
// heading, so only there is yawDamping changed.
void CameraManager::SetupRaceCamTransposer(bool startRace) {
    Engine::FollowOffsetBody* body = RaceCamTransposer.Get();
    if (!body) {
        return;
    }
    const bool thirdPerson = Core::ABTesting::CAMERA_VIEW_3RD;
    if (!startRace) {
        body->damping = glm::vec3(0.0f);
        if (thirdPerson) {
            body->yawDamping = 0.0f;
        }
        return;
    }
    body->damping = thirdPerson ? glm::vec3(1.5f, 1.5f, 1.0f) : glm::vec3(1.5f, 1.5f, 1.5f);
    if (thirdPerson) {
        body->yawDamping = 5.5f;
    }
}

// Must be started with StartRoutine, as ToRaceCam_AfterRespawn does; ToStartVCAM stops it if a new
// race begins during the wait.
Engine::Routine CameraManager::SetupRaceCamTransposer(bool startRace, float delay) {
    co_await Engine::Wait(delay);
    SetupRaceCamTransposer(startRace);
}

void CameraManager::ToStartVCAM() {
    // Whatever the last race left pending (the orbit, a damping switch) must not reach into this one.
    orbit_.Kill();
    StopAllRoutines();
    SetCameraActive(DeadVcam, false);
    SetBlendTime(0.0f, false, BlendStyle::Cut);
    // The start camera has no follow-offset body in CameraRig, so it is placed by hand, once per
    // race.
    if (Engine::VirtualCamera* start = StartVcam.Get(); start && start->follow) {
        start->GetTransform().SetPosition(start->follow->GetTransform().Position() + startCamOffset);
    }
    // With START_LIVE at 10 and the highest idle value at 5, the start camera wins whichever phase
    // the last race ended in.
    SetPriority(StartVcam, START_LIVE);
    SetPriority(RaceVcam, RACE_IDLE);
    SetPriority(DeadVcam, DEAD_IDLE);
    SetPriority(RespawnVcam, RESPAWN_IDLE);
    SetPriority(FinishVcam, FINISH_IDLE);
    SetPriority(Finish_360Vcam, FINISH_IDLE);
    SetPriority(FinishLandingVcam, FINISH_IDLE);
    SetPriority(ResultVcam, RESULT_IDLE);
    // Rigid until ToRaceVCAM, so the race camera is already in place when the blend to it starts.
    SetupRaceCamTransposer(false);
    if (isTestingVideo) {
        if (Engine::FollowOffsetBody* body = RaceCamTransposer.Get()) {
            body->followOffset = kTestingVideoOffset;
        }
        if (Engine::VirtualCamera* race = RaceVcam.Get()) {
            race->fieldOfView = kTestingVideoFov;
        }
    }
}

void CameraManager::ToRaceVCAM(float duration) {
    SetupRaceCamTransposer(true);
    SetBlendTime(duration, false, BlendStyle::EaseInOut);
    // START_LIVE and RACE_LIVE are both 10, so the start camera must drop or the two would tie.
    // The dead and respawn cameras must drop too, as 11 and 15 outrank the race camera.
    SetPriority(StartVcam, START_IDLE);
    SetPriority(DeadVcam, DEAD_IDLE);
    SetPriority(RespawnVcam, RESPAWN_IDLE);
    SetPriority(RaceVcam, RACE_LIVE);
}

void CameraManager::ToRaceCam_AfterRespawn() {
    // Damping is off first because the car has just been put elsewhere; a damped camera would
    // drift over from its old place. The routine below restores it after 0.2 s.
    SetupRaceCamTransposer(false);
    SetBlendTime(0.0f, false, BlendStyle::EaseInOut);
    SetPriority(StartVcam, START_IDLE);
    SetPriority(DeadVcam, DEAD_IDLE);
    SetPriority(RespawnVcam, RESPAWN_IDLE);
    SetPriority(RaceVcam, RACE_LIVE);
    StartRoutine(SetupRaceCamTransposer(true, 0.2f));
}

void CameraManager::ToDeadVCAM(float time) {
    Engine::VirtualCamera* dead = DeadVcam.Get();
    const Engine::VirtualCamera* race = RaceVcam.Get();
    if (dead && race) {
        dead->lookAt = race->lookAt;
        const Engine::Transform& from = race->GetTransform();
        // The dead camera follows nothing, so it stays at this point, 8 units above where the race
        // camera was, and only turns with the copied lookAt.
        dead->GetTransform().SetPositionAndRotation(from.Position() + kDeadRise, from.Rotation());
    }
    SetCameraActive(DeadVcam, true);
    SetBlendTime(time, false, BlendStyle::EaseInOut);
    // RESPAWN_LIVE is 15 and DEAD_LIVE 11, so a respawn camera left raised would hide this view.
    // The race camera can stay at 10.
    SetPriority(RespawnVcam, RESPAWN_IDLE);
    SetPriority(DeadVcam, DEAD_LIVE);
}

void CameraManager::ToRespawnVCAM(const glm::vec3& checkpointPos) {
    if (Engine::VirtualCamera* dead = DeadVcam.Get()) {
        // Stops the dead camera from turning after the car as it is brought back, so the outgoing
        // view holds still during the blend.
        dead->lookAt.Reset();
    }
    if (Engine::VirtualCamera* respawn = RespawnVcam.Get()) {
        respawn->GetTransform().SetPosition(checkpointPos + kRespawnOffset);
    }
    SetBlendTime(2.0f, false, BlendStyle::EaseInOut);
    SetPriority(RespawnVcam, RESPAWN_LIVE);
}

void CameraManager::ToRespawnVCAM() {
    if (Engine::VirtualCamera* dead = DeadVcam.Get()) {
        dead->lookAt.Reset();
    }
    Engine::VirtualCamera* respawn = RespawnVcam.Get();
    const Engine::FollowOffsetBody* body = RaceCamTransposer.Get();
    // Needs the camera, its follow target and the race body; if one is missing, the respawn camera
    // goes live where it last stood.
    if (respawn && respawn->follow && body) {
        respawn->GetTransform().SetPosition(respawn->follow->GetTransform().Position() + body->followOffset);
    }
    SetBlendTime(0.0f, false, BlendStyle::EaseInOut);
    SetPriority(RespawnVcam, RESPAWN_LIVE);
}

void CameraManager::ToFinishVCAM() {
    SetBlendTime(Core::Constants::FINISH_SLOWMO_DURATION * 0.35f, false, BlendStyle::EaseIn);
    if (Engine::VirtualCamera* finish = FinishVcam.Get()) {
        // Resets the lens that SetFinishFOV may have left widened in an earlier finish.
        finish->fieldOfView = FINISH_FOV;
    }
    SetCameraActive(FinishVcam, true);
    SetPriority(FinishVcam, FINISH_LIVE);
}

// Closes a fraction of the remaining gap per call, so the speed depends on being called once each
// physics step. At scale 0.2 the target is 90; from 75 with a 0.02 s step, the first call moves 6%
// of 15, to 75.9.
void CameraManager::SetFinishFOV(float scale) {
    if (Engine::VirtualCamera* finish = FinishVcam.Get()) {
        finish->fieldOfView = Engine::Mathf::Lerp(finish->fieldOfView, (scale + 1.0f) * FINISH_FOV,
                                                  Engine::Time::fixedDeltaTime() * 3.0f);
    }
}

void CameraManager::ToFinishLandingVCAM() {
    SetBlendTime(1.5f, false, BlendStyle::EaseInOut);
    SetCameraActive(FinishLandingVcam, true);
    // At 15 this outranks the boost camera's 12, so FinishVcam need not be lowered.
    SetPriority(FinishLandingVcam, FINISH_LANDING_LIVE);
}

// The orbit camera goes live at once, waits out the delay, then runs along the path; its
// completion calls ToResultVCAM(). The result camera is positioned here, ahead of time, because
// that call sets only its rotation.
void CameraManager::ToFinishVCAM(const glm::vec3& bowlingPinsPos, const glm::vec3& carTargetPos) {
    SetBlendTime(0.9f, false, BlendStyle::EaseIn);
    SetCameraActive(Finish_360Vcam, true);
    SetPriority(Finish_360Vcam, FINISH_LIVE);
    const auto path = GetFinishCamPath(carTargetPos);
    if (Engine::VirtualCamera* result = ResultVcam.Get()) {
        result->GetTransform().SetPosition(bowlingPinsPos + kResultOverPins);
    }
    Engine::VirtualCamera* orbit = Finish_360Vcam.Get();
    if (!orbit) {
        return;
    }
    orbit->GetTransform().SetPosition(path[0] + kOrbitStartShift);
    // The callbacks capture a handle rather than the raw pointer, so they can test whether the
    // camera still exists on each step.
    Engine::Handle<Engine::VirtualCamera> camera = orbit;
    Engine::PathOptions options;
    options.interpolation = Engine::PathInterpolation::CatmullRom;
    options.resolution = 10;
    // Two orbits must not write the same camera's position, so an earlier one ends before its
    // handle is replaced.
    orbit_.Kill();
    // The completion callback captures this, which is why the tween is given this component's
    // Lifetime().
    orbit_ = GetScene()
                 .Extension<Engine::TweenSystem>()
                 .Manager()
                 .Path([camera] { return camera ? camera->GetTransform().Position() : glm::vec3(0.0f); },
                       [camera](glm::vec3 p) {
                           if (camera) {
                               camera->GetTransform().SetPosition(p);
                           }
                       },
                       std::vector<glm::vec3>(path.begin(), path.end()), kOrbitDuration, options)
                 .SetDelay(kOrbitDelay)
                 .SetTarget(orbit)
                 .SetLifetime(Lifetime())
                 .OnComplete([this] { ToResultVCAM(); });
}

// Ten points 30 degrees apart, from 0 to 270, each 0.5 higher than the last. Relative to
// centerPos, the first is (15, 2.4, 2), the fourth (0, 3.9, 15.5) and the last (0, 11.9, -11.5),
// so the orbit ends behind the centre, on the side from which the result view looks.
std::array<glm::vec3, CameraManager::FINISH_PATH_POINTS> CameraManager::GetFinishCamPath(
    const glm::vec3& centerPos) {
    std::array<glm::vec3, FINISH_PATH_POINTS> path{};
    for (int i = 0; i < FINISH_PATH_POINTS; ++i) {
        const float theta = glm::radians(30.0f * static_cast<float>(i));
        path[static_cast<size_t>(i)] = {centerPos.x + 15.0f * std::cos(theta),
                                        centerPos.y + 1.9f + 0.5f * static_cast<float>(i + 1),
                                        centerPos.z + 2.0f + 13.5f * std::sin(theta)};
    }
    // Lifts only the end point, from 6.9 to 11.9 above the centre, so the orbit finishes climbing
    // towards the high result view.
    path.back().y += 5.0f;
    return path;
}

void CameraManager::ToResultVCAM() {
    Engine::VirtualCamera* result = ResultVcam.Get();
    if (result && FinishVcam) {
        // Takes the pitch from FinishVcam and leaves the position that ToFinishVCAM set over the
        // pins.
        result->GetTransform().SetEulerAngles(WithoutYaw(FinishVcam->GetTransform().EulerAngles()));
    }
    SetBlendTime(1.8f, false, BlendStyle::EaseIn);
    // RESULT_LIVE, at 20, is the highest priority in use, so it wins over whichever finish camera
    // is live.
    SetPriority(ResultVcam, RESULT_LIVE);
    SetupRaceCamTransposer(false);
}

void CameraManager::ToResultVCAM(const glm::vec3& pos) {
    Engine::VirtualCamera* result = ResultVcam.Get();
    if (result) {
        // Keeps the landing camera's pitch so the change of view is mostly a move; without that
        // camera, the result camera's own pitch is used. Yaw is dropped either way, matching an
        // offset that lies straight back along z.
        const glm::vec3 euler = FinishLandingVcam ? FinishLandingVcam->GetTransform().EulerAngles()
                                                  : result->GetTransform().EulerAngles();
        result->fieldOfView = kResultFov;
        result->GetTransform().SetPositionAndRotation(pos + kResultOverCar,
                                                      Engine::QuatFromEuler(WithoutYaw(euler)));
    }
    SetBlendTime(2.0f, false, BlendStyle::EaseInOut);
    SetPriority(ResultVcam, RESULT_LIVE);
}

// Unset cameras are skipped, so a phase change still works for the others when a scene leaves one
// out.
void CameraManager::SetPriority(const Engine::Handle<Engine::VirtualCamera>& camera, int priority) {
    if (Engine::VirtualCamera* c = camera.Get()) {
        c->priority = priority;
    }
}

void CameraManager::SetCameraActive(const Engine::Handle<Engine::VirtualCamera>& camera, bool active) {
    if (Engine::VirtualCamera* c = camera.Get()) {
        c->GetSceneObject().SetActive(active);
    }
}

}  // namespace GamePlay::Camera
