#include "game/scenes/GameScenes.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/PhysicsScene.h"
#include "engine/ui/Canvas.h"
#include "game/camera/CameraRig.h"
#include "game/cars/CarController.h"
#include "game/cars/CarTemplates.h"
#include "game/core/GameBootstrapper.h"
#include "game/core/GameManager.h"
#include "game/core/GameOverState.h"
#include "game/core/GamePlayState.h"
#include "game/core/LaunchOptions.h"
#include "game/core/Managers.h"
#include "game/core/MenuState.h"
#include "game/core/PrefabsManager.h"
#include "game/input/AutopilotDriver.h"
#include "game/input/PlayerInputManager.h"
#include "game/race/ScoreManager.h"
#include "game/race/WorldManager.h"
#include "game/scenes/GameContent.h"
#include "game/services/VibroManager.h"
#include "game/sound/GameSoundsRig.h"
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

namespace Scenes {

namespace {

using Engine::SceneObject;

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
    SceneObject& states = root.GetScene().CreateObject("States", &root);
    states.AddComponent<Core::GamePlayState>();
    states.AddComponent<Core::GameOverState>();
    states.AddComponent<Core::MenuState>();
    root.AddComponent<Core::Managers>();
    Sound::GameSoundsRig::Build(root);
}

void BuildTrackObject(SceneObject& root) {
    root.AddComponent<GamePlay::Track::TrackMapController>();
    root.AddComponent<GamePlay::Track::TrackSplines>();
    root.AddComponent<GamePlay::Track::TrackCheckpoints>();
    root.AddComponent<GamePlay::Track::TrackPerfectDriftZones>();
    root.AddComponent<GamePlay::Track::TrackManager>();
}

}  // namespace

std::function<void(Engine::SceneObject& managers)> GameScenes::afterBuild;

void GameScenes::Register(Engine::Scene& scene) {
    scene.RegisterScene(BOOTSTRAP, BuildBootstrap);
    scene.RegisterScene(Core::GameBootstrapper::SceneName, BuildGamePlay);
}

void GameScenes::BuildBootstrap(Engine::Scene& scene) {
    scene.CreateObject("Bootstrapper").AddComponent<Core::GameBootstrapper>();
}

void GameScenes::BuildGamePlay(Engine::Scene& scene) {
    // The manager object survives scene loads; build it once.
    if (scene.FindObject("Managers")) {
        return;
    }
    GamePlay::Track::Content::TrackLayers::Register(scene.Extension<Engine::PhysicsScene>());
    SceneObject& managers = scene.Instantiate(Engine::Template{"Managers", BuildManagers});
    SceneObject& trackObject = scene.Instantiate(Engine::Template{"Track", BuildTrackObject});
    auto* prefabs = managers.GetComponent<Core::PrefabsManager>();
    GamePlay::Track::Content::TrackContent::Install(
        *prefabs, *trackObject.GetComponent<GamePlay::Track::TrackMapController>(), GameContent::Tracks());
    prefabs->OpponentCar = GamePlay::Cars::CarTemplates::OpponentCar();
    prefabs->PlayerInfo = GamePlay::Cars::CarTemplates::PlayerInfo();

    SceneObject& cars = scene.CreateObject("Cars");
    SceneObject& playerCar = scene.Instantiate(GamePlay::Cars::CarTemplates::PlayerCar(), &cars);
    if (Core::LaunchOptions::autopilot) {
        playerCar.AddComponent<GamePlay::Input::AutopilotDriver>();
    }
    SceneObject& city = scene.CreateObject("CityLandscape");
    auto& world = *managers.GetComponent<GamePlay::WorldManager>();
    world.Track = trackObject.GetComponent<GamePlay::Track::TrackManager>();
    world.PlayerCar = playerCar.GetComponent<GamePlay::Cars::CarController>();
    world.CityLandscape = &city.AddComponent<GamePlay::Track::CityLandscapeController>();
    GamePlay::Camera::CameraRig::Connect(managers, playerCar);
    UI::ScreenLayout::Build(scene, *managers.GetComponent<UI::UIManager>());
    if (afterBuild) {
        afterBuild(managers);
    }
}

}  // namespace Scenes
