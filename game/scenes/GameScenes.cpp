/*
 * Builds the objects of both scenes and wires them to each other. Register gives the scene two
 * builder functions: the bootstrap one creates a single object, while the gameplay one creates
 * managers, track, cars, city and screens in that order. The managers come first because later
 * steps fetch components from that object and store pointers to the track, the car and the city in
 * its WorldManager. Events carry the rest: the car's drifts and respawns reach the track, and
 * colour changes reach the camera.
 */
#include "game/scenes/GameScenes.h"

#include "engine/camera/CameraBrain.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/scene/PhysicsScene.h"
#include "engine/ui/Canvas.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraRig.h"
#include "game/camera/FxController.h"
#include "game/cars/CarController.h"
#include "game/cars/CarTemplates.h"
#include "game/core/LaunchOptions.h"
#include "game/core/Managers.h"
#include "game/core/PrefabsManager.h"
#include "game/input/AutopilotDriver.h"
#include "game/input/PlayerInputManager.h"
#include "game/race/CarCameraEffects.h"
#include "game/race/WorldManager.h"
#include "game/scenes/GameContent.h"
#include "game/score/ScoreManager.h"
#include "game/services/Analytics.h"
#include "game/services/VibroManager.h"
#include "game/sound/GameSoundsRig.h"
#include "game/states/GameBootstrapper.h"
#include "game/states/GameManager.h"
#include "game/states/GameOverState.h"
#include "game/states/GamePlayState.h"
#include "game/states/MenuState.h"
#include "game/track/CityLandscapeController.h"
#include "game/track/ColorManager.h"
#include "game/track/TrackCheckpoints.h"
#include "game/track/TrackManager.h"
#include "game/track/TrackMapController.h"
#include "game/track/TrackPerfectDriftZones.h"
#include "game/track/TrackSplines.h"
#include "game/track/content/TrackContent.h"
#include "game/track/content/TrackLayers.h"
#include "game/ui/ScreenLayout.h"
#include "game/ui/UIManager.h"
#include "game/ui/messages/MessageManager.h"
#include "game/ui/messages/RaceMessages.h"

namespace Scenes {

namespace {

using Engine::SceneObject;

// Core::Managers collects its sibling components in Awake, so it is added after the ones it looks
// up. A new manager that it should expose belongs above that line.
void BuildManagers(SceneObject& root) {
    root.AddComponent<Services::VibroManager>();
    root.AddComponent<Core::GameManager>();
    root.AddComponent<UI::UIManager>();
    root.AddComponent<GamePlay::ScoreManager>();
    GamePlay::Camera::CameraRig::Build(root);
    root.AddComponent<GamePlay::WorldManager>();
    root.AddComponent<Core::PrefabsManager>();
    root.AddComponent<GamePlay::Track::ColorManager>();
    root.AddComponent<GamePlay::Input::PlayerInputManager>();
    root.AddComponent<UI::Messages::MessageManager>();
    root.AddComponent<UI::Messages::RaceMessages>();
    root.AddComponent<Services::Analytics>();
    SceneObject& states = root.GetScene().CreateObject("States", &root);
    states.AddComponent<Core::GamePlayState>();
    states.AddComponent<Core::GameOverState>();
    states.AddComponent<Core::MenuState>();
    root.AddComponent<Core::Managers>();
    Sound::GameSoundsRig::Build(root);
}

// The colour sets repaint the main camera's background.
void PaintSky(GamePlay::Camera::CameraManager& cameras, GamePlay::Track::ColorManager& colors) {
    // The camera is looked up on the same object as the brain. Without a brain or a camera the
    // background stays as it is and no callback is installed.
    auto* camera = cameras.CamBrain ? cameras.CamBrain->GetComponent<Engine::Camera>() : nullptr;
    if (!camera) {
        return;
    }
    // The current colour is copied at once because the callback below only covers changes made
    // from now on.
    camera->backgroundColor = colors.CurrentBackgroundColor;
    // The callback keeps a handle and asks it for the camera on each call, so it skips the write
    // when the handle yields null.
    colors.MainCamera = [target = Engine::Handle<Engine::Camera>(camera)](const glm::vec4& color) {
        if (Engine::Camera* c = target.Get()) {
            c->backgroundColor = color;
        }
    };
}

// The track's roadside figures and drift zones follow the player's car: its object, its drift each
// step and its respawns.
void FeedTrack(GamePlay::Cars::CarController& car, GamePlay::Track::TrackManager& track) {
    track.PlayerCar = &car.GetSceneObject();
    // The track is both the owner of the subscription and the captured target, so the raw pointer
    // is used only while the subscription lives.
    car.OnPerfectDrift.Subscribe(track, [target = &track](glm::vec3 position, float drift, bool grounded) {
        target->OnPlayerDrift.Invoke(position, drift, grounded);
    });
    // OnRespawn is a static event of the class, so this subscription goes through the type and not
    // through `car`.
    GamePlay::Cars::CarController::OnRespawn.Subscribe(
        track, [target = &track] { target->OnPlayerRespawn.Invoke(); });
}

void BuildTrackObject(SceneObject& root) {
    root.AddComponent<GamePlay::Track::TrackMapController>();
    root.AddComponent<GamePlay::Track::TrackSplines>();
    root.AddComponent<GamePlay::Track::TrackCheckpoints>();
    root.AddComponent<GamePlay::Track::TrackPerfectDriftZones>();
    root.AddComponent<GamePlay::Track::TrackManager>();
}

}  // namespace

void GameScenes::Register(Engine::Scene& scene, AfterBuild afterBuild) {
    scene.RegisterScene(BOOTSTRAP, BuildBootstrap);
    // The lambda owns the hook and passes it by reference, so the scene can run this builder on
    // every load without using the hook up.
    scene.RegisterScene(
        Core::GameBootstrapper::SceneName,
        [afterBuild = std::move(afterBuild)](Engine::Scene& s) { BuildGamePlay(s, afterBuild); });
}

void GameScenes::BuildBootstrap(Engine::Scene& scene) {
    scene.CreateObject("Bootstrapper").AddComponent<Core::GameBootstrapper>();
}

void GameScenes::BuildGamePlay(Engine::Scene& scene, const AfterBuild& afterBuild) {
    // The manager object survives scene loads; build it once.
    if (scene.FindObject("Managers")) {
        // Returning here also skips `afterBuild`, so whatever the hook attaches to the managers is
        // not added a second time on a later load.
        return;
    }
    GamePlay::Track::Content::TrackLayers::Register(scene.Extension<Engine::PhysicsScene>());
    SceneObject& managers = scene.Instantiate(Engine::Template{"Managers", BuildManagers});
    SceneObject& trackObject = scene.Instantiate(Engine::Template{"Track", BuildTrackObject});
    auto* prefabs = managers.GetComponent<Core::PrefabsManager>();
    // Both dereferences rely on the templates above having added these components: PrefabsManager
    // in BuildManagers and TrackMapController in BuildTrackObject.
    GamePlay::Track::Content::TrackContent::Install(
        *prefabs, *trackObject.GetComponent<GamePlay::Track::TrackMapController>(), GameContent::Tracks());
    prefabs->OpponentCar = GamePlay::Cars::CarTemplates::OpponentCar();
    prefabs->PlayerInfo = GamePlay::Cars::CarTemplates::PlayerInfo();

    SceneObject& cars = scene.CreateObject("Cars");
    SceneObject& playerCar = scene.Instantiate(GamePlay::Cars::CarTemplates::PlayerCar(), &cars);
    playerCar.AddComponent<GamePlay::CarCameraEffects>();
    // The option is read once, during the build, so it has to be set on the scene before the
    // gameplay scene loads.
    if (scene.Extension<Core::LaunchOptions>().autopilot) {
        playerCar.AddComponent<GamePlay::Input::AutopilotDriver>();
    }
    SceneObject& city = scene.CreateObject("CityLandscape");
    auto& world = *managers.GetComponent<GamePlay::WorldManager>();
    world.Track = trackObject.GetComponent<GamePlay::Track::TrackManager>();
    world.PlayerCar = playerCar.GetComponent<GamePlay::Cars::CarController>();
    // FeedTrack takes references, so it has to follow the two assignments that fill these
    // pointers.
    FeedTrack(*world.PlayerCar, *world.Track);
    world.CityLandscape = &city.AddComponent<GamePlay::Track::CityLandscapeController>();
    world.CityLandscape->Track = world.Track;
    GamePlay::Camera::CameraRig::Connect(managers, playerCar);
    auto& cameras = *managers.GetComponent<GamePlay::Camera::CameraManager>();
    PaintSky(cameras, *managers.GetComponent<GamePlay::Track::ColorManager>());
    world.Fx = &GamePlay::Camera::CameraRig::BuildFx(scene, cameras);
    UI::ScreenLayout::Build(scene, *managers.GetComponent<UI::UIManager>());
    // An empty hook tests false, which is what the default argument gives. It runs last so that
    // the hook finds the cars, the track and the screens in place.
    if (afterBuild) {
        afterBuild(managers);
    }
}

}  // namespace Scenes
