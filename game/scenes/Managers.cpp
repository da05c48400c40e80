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

Engine::Handle<Services::VibroManager> Managers::_vibro;
Engine::Handle<GameManager> Managers::_gameManager;
Engine::Handle<UI::UIManager> Managers::_uiManager;
Engine::Handle<GamePlay::ScoreManager> Managers::_scoreManager;
Engine::Handle<GamePlay::Camera::CameraManager> Managers::_cameraManager;
Engine::Handle<GamePlay::WorldManager> Managers::_worldManager;
Engine::Handle<PrefabsManager> Managers::_prefabsManager;
Engine::Handle<GamePlay::Track::ColorManager> Managers::_colorManager;
Engine::Handle<Services::Analytics> Managers::_analytics;
Engine::Handle<GamePlay::Input::PlayerInputManager> Managers::_input;
Engine::Handle<UI::Messages::MessageManager> Managers::_messages;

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
    GetSceneObject().SetPersistent();
}

}  // namespace Core
