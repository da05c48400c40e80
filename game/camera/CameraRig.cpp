#include "game/camera/CameraRig.h"

#include <string>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/FollowOffsetBody.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/ParticleEmitter.h"
#include "game/camera/CameraEffects.h"
#include "game/camera/CameraManager.h"
#include "game/camera/FxController.h"
#include "game/camera/OccluderFader.h"

namespace GamePlay::Camera {
namespace {

using Engine::FollowOffsetBody;
using Engine::SceneObject;
using Engine::VirtualCamera;

struct BodySetup {
    FollowOffsetBody::Binding binding;
    glm::vec3 offset;
    glm::vec3 damping;
    float yawDamping;
};

VirtualCamera& AddVcam(SceneObject& parent, const std::string& name, float fov, bool active = true) {
    SceneObject& object = parent.GetScene().CreateObject(name, &parent);
    object.SetActive(active);
    auto& vcam = object.AddComponent<VirtualCamera>();
    vcam.fieldOfView = fov;
    return vcam;
}

void AddBody(VirtualCamera& vcam, const BodySetup& setup) {
    auto& body = vcam.GetSceneObject().AddComponent<FollowOffsetBody>();
    body.binding = setup.binding;
    body.followOffset = setup.offset;
    body.damping = setup.damping;
    body.yawDamping = setup.yawDamping;
}

void BuildMainCamera(SceneObject& rig, CameraManager& manager) {
    SceneObject& object = rig.GetScene().CreateObject("Main Camera", &rig);
    object.SetTag("MainCamera");
    auto& camera = object.AddComponent<Engine::Camera>();
    camera.farClip = 2500.0f;
    auto& brain = object.AddComponent<Engine::CameraBrain>();
    brain.defaultBlend = {Engine::BlendStyle::EaseInOut, 2.0f, nullptr};
    manager.CamBrain = &brain;
    object.AddComponent<OccluderFader>();
    manager.Effects = &object.AddComponent<CameraEffects>();
    // The city lies a few hundred units below the roads; the fog melts it into the sky.
    auto& settings = rig.GetScene().Extension<Engine::RenderSettings>();
    settings.fogStart = 160.0f;
    settings.fogEnd = 1100.0f;
}

void BuildRaceCameras(SceneObject& rig, CameraManager& manager) {
    VirtualCamera& third = AddVcam(rig, "RaceVcam_3rd", 62.0f);
    third.lookAtOffset = {0.0f, 2.5f, 0.0f};
    AddBody(third, {FollowOffsetBody::Binding::TargetHeading, {0.0f, 6.5f, -12.5f}, glm::vec3(0.0f), 0.0f});
    manager.RaceVcam_3rd = &third;

    // Tracks run along +z, so the top view keeps the world's axes and never swings with the car.
    VirtualCamera& top = AddVcam(rig, "RaceVcam_Top", 60.0f);
    top.lookAtOffset = {0.0f, 0.0f, 5.0f};
    AddBody(top, {FollowOffsetBody::Binding::World, {0.0f, 24.0f, -16.0f}, glm::vec3(0.0f), 0.0f});
    manager.RaceVcam_Top = &top;
}

void BuildPhaseCameras(SceneObject& rig, CameraManager& manager) {
    VirtualCamera& start = AddVcam(rig, "StartVcam", 60.0f);
    start.lookAtOffset = {0.0f, 1.5f, 6.0f};
    manager.StartVcam = &start;

    VirtualCamera& dead = AddVcam(rig, "DeadVcam", 60.0f, false);
    manager.DeadVcam = &dead;

    // Looks down the respawn offset (28 up, 26 back) onto the checkpoint.
    VirtualCamera& respawn = AddVcam(rig, "RespawnVcam", 60.0f);
    respawn.GetTransform().SetEulerAngles({47.1f, 0.0f, 0.0f});
    manager.RespawnVcam = &respawn;
}

void BuildFinishCameras(SceneObject& rig, CameraManager& manager) {
    // Its resting pitch also frames the result view of the platform finish, which copies it: from 20
    // above the line it takes in the platform where the cars coast out, up to its far end.
    VirtualCamera& finish = AddVcam(rig, "FinishVcam", CameraManager::FINISH_FOV, false);
    finish.GetTransform().SetEulerAngles({25.0f, 0.0f, 0.0f});
    finish.lookAtOffset = {0.0f, 1.0f, 4.0f};
    AddBody(finish, {FollowOffsetBody::Binding::World, {0.0f, 4.5f, -11.0f}, {0.4f, 0.4f, 0.2f}, 0.0f});
    manager.FinishVcam = &finish;

    VirtualCamera& orbit = AddVcam(rig, "Finish_360Vcam", 60.0f, false);
    orbit.lookAtOffset = {0.0f, 1.0f, 0.0f};
    manager.Finish_360Vcam = &orbit;

    // High enough to pass over the bonus wall cubes the car flings up, and steep enough that the
    // jump result view, placed 16 up and 16 back with this pitch, still takes in the wall line behind
    // the resting car.
    VirtualCamera& landing = AddVcam(rig, "FinishLandingVcam", 60.0f, false);
    AddBody(landing, {FollowOffsetBody::Binding::World, {0.0f, 24.0f, -16.0f}, glm::vec3(1.0f), 0.0f});
    manager.FinishLandingVcam = &landing;

    manager.ResultVcam = &AddVcam(rig, "ResultVcam", 60.0f);
}

}  // namespace

FxController& CameraRig::BuildFx(Engine::Scene& scene, CameraManager& cameras) {
    SceneObject& object = scene.CreateObject("Fx");
    auto& fx = object.AddComponent<FxController>();
    fx.SlowmoCurves = FxController::DefaultSlowmoCurves();
    if (CameraEffects* effects = cameras.Effects.Get()) {
        effects->Fx = &fx;
    }
    SceneObject& sparks = scene.CreateObject("CoinCollectPs", &object);
    auto& ps = sparks.AddComponent<Engine::ParticleEmitter>();
    ps.loop = false;
    ps.emissionRate = 0.0f;
    ps.lifetime = 0.55f;
    ps.size = 0.55f;
    ps.startSpeed = 7.0f;
    ps.shapeRadius = 0.8f;
    ps.gravityModifier = 1.2f;
    ps.startColor = {1.0f, 0.84f, 0.2f, 1.0f};
    fx.CoinCollectPs = &ps;
    return fx;
}

CameraManager& CameraRig::Build(SceneObject& managers) {
    auto& manager = managers.AddComponent<CameraManager>();
    SceneObject& rig = managers.GetScene().CreateObject("Cameras", &managers);
    BuildMainCamera(rig, manager);
    BuildRaceCameras(rig, manager);
    BuildPhaseCameras(rig, manager);
    BuildFinishCameras(rig, manager);
    return manager;
}

void CameraRig::Connect(SceneObject& managers, SceneObject& playerCar) {
    auto* manager = managers.GetComponent<CameraManager>();
    if (!manager) {
        return;
    }
    if (Engine::CameraBrain* brain = manager->CamBrain.Get()) {
        if (auto* fader = brain->GetSceneObject().GetComponent<OccluderFader>()) {
            fader->target = &playerCar;
        }
    }
    for (auto* vcam :
         {manager->RaceVcam_3rd.Get(), manager->RaceVcam_Top.Get(), manager->StartVcam.Get(),
          manager->RespawnVcam.Get(), manager->FinishVcam.Get(), manager->FinishLandingVcam.Get()}) {
        if (vcam) {
            vcam->follow = &playerCar;
        }
    }
    for (auto* vcam :
         {manager->RaceVcam_3rd.Get(), manager->RaceVcam_Top.Get(), manager->StartVcam.Get(),
          manager->FinishVcam.Get(), manager->Finish_360Vcam.Get(), manager->FinishLandingVcam.Get()}) {
        if (vcam) {
            vcam->lookAt = &playerCar;
        }
    }
}

}  // namespace GamePlay::Camera
