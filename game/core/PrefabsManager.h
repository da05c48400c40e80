#pragma once

#include "engine/core/Component.h"
#include "engine/core/Template.h"

namespace Core {

/// The shared templates other parts of the game instantiate. Filled when the gameplay scene is built;
/// an empty reference instantiates an empty object.
class PrefabsManager : public Engine::Component {
public:
    Engine::TemplateRef PlayerInfo;
    Engine::TemplateRef OpponentCar;
    Engine::TemplateRef CoinPrefab;
    Engine::TemplateRef ConePrefab;
    Engine::TemplateRef CheckpointPrefab;
    Engine::TemplateRef PerfectDriftZonePrefab;
    Engine::TemplateRef TrackColliderPrefab;
    Engine::TemplateRef PZ_Fireworks;
    Engine::TemplateRef PZ_LiteFireworks;
};

}  // namespace Core
