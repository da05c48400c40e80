/*
 * Looks up each manager component on its own object once, in Awake, and keeps the results in
 * fields, so that the components have to be on the object before Awake runs.
 */
#include "game/core/Managers.h"

#include "game/camera/CameraManager.h"
#include "game/core/PrefabsManager.h"
#include "game/input/PlayerInputManager.h"
#include "game/race/WorldManager.h"
#include "game/score/ScoreManager.h"
#include "game/services/Analytics.h"
#include "game/services/VibroManager.h"
#include "game/states/GameManager.h"
#include "game/track/ColorManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/messages/MessageManager.h"

namespace Core {

void Managers::Awake() {
    _vibro = GetComponent<Services::VibroManager>();
    _gameManager = GetComponent<GameManager>();
    _uiManager = GetComponent<UI::UIManager>();
    _scoreManager = GetComponent<GamePlay::ScoreManager>();
    _cameraManager = GetComponent<GamePlay::Camera::CameraManager>();
    _worldManager = GetComponent<GamePlay::WorldManager>();
    _prefabsManager = GetComponent<PrefabsManager>();
    _colorManager = GetComponent<GamePlay::Track::ColorManager>();
    _input = GetComponent<GamePlay::Input::PlayerInputManager>();
    _messages = GetComponent<UI::Messages::MessageManager>();
    _analytics = GetComponent<Services::Analytics>();
    // Keeps the object across scene loads. GameScenes::BuildGamePlay finds it by name on a later
    // load and then builds nothing again.
    GetSceneObject().SetPersistent();
}

}  // namespace Core
