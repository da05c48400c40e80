#pragma once

#include <array>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace Engine {
class MeshRenderer;
class SceneObject;
class TextLabel;
}  // namespace Engine

namespace GamePlay::TrackObjects {

/// A checkpoint gate across the road: loose blocks that come free 0.5 s after placement, a trigger
/// tagged "checkpoint" passed once, and a restart placement 2 units before the gate.
class CheckpointController : public Engine::Component {
public:
    static constexpr float BLOCKS_RELEASE_DELAY = 0.5f;

    Engine::Handle<Engine::TextLabel> CheckpointLabel;
    /// The painted line across the road.
    Engine::Handle<Engine::SceneObject> LineTransform;
    /// Child with the trigger collider tagged "checkpoint".
    Engine::Handle<Engine::SceneObject> Trigger;
    /// The gate's blocks; each one's object also has a rigid body.
    std::vector<Engine::Handle<Engine::MeshRenderer>> Blocks;
    glm::vec4 PassColor{0.3f, 1.0f, 0.4f, 1};
    int checkpointId = 0;
    /// Colour override written to the blocks when passed.
    glm::vec4 mpb{1, 1, 1, 1};
    /// World poses of the blocks right after Init.
    std::vector<glm::vec3> blocksPositions;
    std::vector<glm::quat> blocksRotations;

    void Start() override;

    /// Places gate `id` at `pos` + 0.1 up facing `direction`, its line `roadWidth` wide.
    void Init(int id, glm::vec3 pos, glm::vec3 direction, float roadWidth);
    /// Hides the trigger, ticks the haptics, paints the blocks; returns the gate's id.
    int OnPass();
    /// [2 units before the gate, its forward direction].
    std::array<glm::vec3, 2> GetPos() const;
    /// Blocks back to their recorded poses, at rest; colour and trigger stay as they are.
    void ResetCheckpoint();
    void SetColor(Engine::MeshRenderer& renderer);
    Engine::Routine MakeBlocksNotKinematic();
};

}  // namespace GamePlay::TrackObjects
