#pragma once

#include "engine/core/Component.h"

namespace Engine {
class SceneObject;
}

namespace GamePlay::Track {

/// On loop parts: the narrow loop collider below road width 19, the wide one from 19 on.
class LoopColliderController : public Engine::Component {
public:
    static constexpr float WIDE_ROAD_SIZE = 19;

    Engine::Handle<Engine::SceneObject> ColliderSingle;
    Engine::Handle<Engine::SceneObject> ColliderMultiplayer;

    void Start() override;
};

}  // namespace GamePlay::Track
