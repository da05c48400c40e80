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
    static inline Engine::Handle<Services::VibroManager> _vibro;
    static inline Engine::Handle<GameManager> _gameManager;
    static inline Engine::Handle<UI::UIManager> _uiManager;
    static inline Engine::Handle<GamePlay::ScoreManager> _scoreManager;
    static inline Engine::Handle<GamePlay::Camera::CameraManager> _cameraManager;
    static inline Engine::Handle<GamePlay::WorldManager> _worldManager;
    static inline Engine::Handle<PrefabsManager> _prefabsManager;
    static inline Engine::Handle<GamePlay::Track::ColorManager> _colorManager;
    static inline Engine::Handle<Services::Analytics> _analytics;
    static inline Engine::Handle<GamePlay::Input::PlayerInputManager> _input;
    static inline Engine::Handle<UI::Messages::MessageManager> _messages;
};

}  // namespace Core
