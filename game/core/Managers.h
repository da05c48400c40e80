#pragma once

#include "engine/core/Component.h"

namespace GamePlay {
namespace Input {
class PlayerInputManager;
}
namespace Camera {
class CameraManager;
}
class ScoreManager;
class WorldManager;
namespace Track {
class ColorManager;
}
}  // namespace GamePlay
namespace Services {
class Analytics;
class VibroManager;
}  // namespace Services
namespace UI {
class UIManager;
}
namespace UI::Messages {
class MessageManager;
}

namespace Core {

class GameManager;
class PrefabsManager;

/// The registry of the manager components of the gameplay scene. It fills itself when its object is
/// created; an accessor returns null for a manager that is not on the object. Declared here, in the
/// bottom layer, with every manager forward-declared, so each layer can reach the managers of its own
/// and lower layers; the filling (Awake) lives in scenes/Managers.cpp, the one place that knows them all.
class Managers : public Engine::Component {
public:
    static Services::VibroManager* Vibro() { return _vibro.Get(); }
    static GameManager* Game() { return _gameManager.Get(); }
    static UI::UIManager* UI() { return _uiManager.Get(); }
    static GamePlay::ScoreManager* Score() { return _scoreManager.Get(); }
    static GamePlay::Camera::CameraManager* Cam() { return _cameraManager.Get(); }
    static GamePlay::WorldManager* World() { return _worldManager.Get(); }
    static PrefabsManager* Prefabs() { return _prefabsManager.Get(); }
    static GamePlay::Track::ColorManager* Colors() { return _colorManager.Get(); }
    static Services::Analytics* Analytics() { return _analytics.Get(); }
    static GamePlay::Input::PlayerInputManager* Input() { return _input.Get(); }
    static UI::Messages::MessageManager* Messages() { return _messages.Get(); }

    void Awake() override;

private:
    static Engine::Handle<Services::VibroManager> _vibro;
    static Engine::Handle<GameManager> _gameManager;
    static Engine::Handle<UI::UIManager> _uiManager;
    static Engine::Handle<GamePlay::ScoreManager> _scoreManager;
    static Engine::Handle<GamePlay::Camera::CameraManager> _cameraManager;
    static Engine::Handle<GamePlay::WorldManager> _worldManager;
    static Engine::Handle<PrefabsManager> _prefabsManager;
    static Engine::Handle<GamePlay::Track::ColorManager> _colorManager;
    static Engine::Handle<Services::Analytics> _analytics;
    static Engine::Handle<GamePlay::Input::PlayerInputManager> _input;
    static Engine::Handle<UI::Messages::MessageManager> _messages;
};

}  // namespace Core
