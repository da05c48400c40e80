#include "game/scenes/GameScenes.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/core/GameBootstrapper.h"
#include "game/core/GameManager.h"
#include "game/core/GameOverState.h"
#include "game/core/GamePlayState.h"
#include "game/core/Managers.h"
#include "game/core/MenuState.h"
#include "game/core/PrefabsManager.h"
#include "game/race/ScoreManager.h"
#include "game/race/WorldManager.h"
#include "game/services/VibroManager.h"

namespace Scenes {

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
    const Engine::Template managers{"Managers", [](Engine::SceneObject& root) {
                                        root.AddComponent<Services::VibroManager>();
                                        root.AddComponent<Core::GameManager>();
                                        root.AddComponent<GamePlay::ScoreManager>();
                                        root.AddComponent<GamePlay::WorldManager>();
                                        root.AddComponent<Core::PrefabsManager>();
                                        Engine::SceneObject& states =
                                            root.GetScene().CreateObject("States", &root);
                                        states.AddComponent<Core::GamePlayState>();
                                        states.AddComponent<Core::GameOverState>();
                                        states.AddComponent<Core::MenuState>();
                                        root.AddComponent<Core::Managers>();
                                    }};
    scene.Instantiate(managers);
}

}  // namespace Scenes
