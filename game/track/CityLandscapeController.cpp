#include "game/track/CityLandscapeController.h"

#include "engine/core/SceneObject.h"
#include "engine/scene/StaticBatching.h"
#include "game/core/Managers.h"
#include "game/track/ColorManager.h"
#include "game/track/TrackManager.h"

namespace GamePlay::Track {
namespace {

constexpr float FOG_BELOW = 150;
constexpr float FOG_ABOVE = 350;

}  // namespace

void CityLandscapeController::Start() {
    Engine::StaticBatching::CombineChildren(GetSceneObject());
}

void CityLandscapeController::Init() {
    const TrackManager* track = TrackManager::Current();
    const glm::vec3 finish = track ? track->finishPos() : glm::vec3(0);
    const glm::vec3 position =
        finish - glm::vec3(0, DEPTH_BELOW_FINISH, 0) - glm::vec3(0, 0, DISTANCE_BEHIND_FINISH);
    GetTransform().SetPosition(position);
    _VerticalFogMin = position.y - FOG_BELOW;
    _VerticalFogMax = position.y + FOG_ABOVE;
    if (const ColorManager* colors = Core::Managers::Colors()) {
        _VerticalFogColor = colors->CurrentBackgroundColor;
    }
}

}  // namespace GamePlay::Track
