#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Template.h"

namespace Engine {
class Rigidbody;
}

namespace GamePlay::TrackObjects {

/// The wall of loose cubes at the near edge of the last score block; blown apart when the car comes
/// to rest on that block.
class FinishBonusWall : public Engine::Component {
public:
    static constexpr float EXPLOSION_FORCE = 250.0f;
    static constexpr float EXPLOSION_RADIUS = 45.0f;

    /// One cube, with a rigid body.
    Engine::TemplateRef BlockPrefab;
    /// The border piece at the far end of the guarded block.
    Engine::Handle<Engine::SceneObject> BorderTransform;
    Engine::Handle<Engine::SceneObject> RewardLabel;
    std::vector<Engine::Handle<Engine::Rigidbody>> BlockRbs;
    /// Edge of a cube; its depth is half of it.
    float blockSize = 2.0f;
    int wallWidth = 13;
    int wallHeight = 7;
    /// Length of the guarded block.
    float scaleBlockLength = 0;

    /// Stands the wall at local `pos` in front of a block `_scaleBlockLength` long; `reward` and `col`
    /// are not shown.
    void Create(glm::vec3 pos, float _scaleBlockLength, int reward, glm::vec4 col);
    void HideLabel();
    /// Pushes every cube away from the middle of the guarded block.
    void BlocksExplode();
};

}  // namespace GamePlay::TrackObjects
