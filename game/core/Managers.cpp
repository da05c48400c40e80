/*
 * Fills a static registry from the components on its own object, so other code can reach the
 * managers without holding references to them. The lookups give nothing useful before Awake has
 * run, and a second object of this type would overwrite the first one's entries.
 */
#include "game/core/Managers.h"

#include "game/camera/CameraManager.h"
#include "game/core/GameManager.h"
#include "game/core/PrefabsManager.h"
#include "game/race/ScoreManager.h"
#include "game/race/WorldManager.h"
#include "game/services/Analytics.h"
#include "game/services/VibroManager.h"
#include "game/track/ColorManager.h"

namespace Core {

Engine::Handle<Services::VibroManager> Managers::_vibro;
Engine::Handle<GameManager> Managers::_gameManager;
Engine::Handle<GamePlay::ScoreManager> Managers::_scoreManager;
Engine::Handle<GamePlay::Camera::CameraManager> Managers::_cameraManager;
Engine::Handle<GamePlay::WorldManager> Managers::_worldManager;
Engine::Handle<PrefabsManager> Managers::_prefabsManager;
Engine::Handle<GamePlay::Track::ColorManager> Managers::_colorManager;
std::unique_ptr<Services::Analytics> Managers::_analytics;

void Managers::Awake() {
    _vibro = GetComponent<Services::VibroManager>();
    _gameManager = GetComponent<GameManager>();
    _scoreManager = GetComponent<GamePlay::ScoreManager>();
    _cameraManager = GetComponent<GamePlay::Camera::CameraManager>();
    _worldManager = GetComponent<GamePlay::WorldManager>();
    _prefabsManager = GetComponent<PrefabsManager>();
    _colorManager = GetComponent<GamePlay::Track::ColorManager>();
    // Has to follow the lookup of _scoreManager, whose handle it takes. The registry owns this
    // object, unlike the components above, and a later Awake would replace it.
    _analytics = std::make_unique<Services::Analytics>(_scoreManager);
    GetSceneObject().SetPersistent();
}

}  // namespace Core
