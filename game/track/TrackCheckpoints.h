#pragma once

#include <array>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/spline/SplineSample.h"

namespace Engine {
class SceneObject;
}
namespace GamePlay::TrackObjects {
class CheckpointController;
}

namespace GamePlay::Track {

class TrackSplines;

/// Places the checkpoint gates of a track at even distances along the joined path, numbers them from 1
/// and answers their restart placement.
class TrackCheckpoints : public Engine::Component {
public:
    /// Parent "Checkpoints" of the current track's gates; absent before the first build.
    Engine::Handle<Engine::SceneObject> CheckpointsTransform;
    Engine::Handle<TrackSplines> TrackSpline;
    /// Gates in order; element k has id k + 1.
    std::vector<Engine::Handle<TrackObjects::CheckpointController>> Checkpoints;
    /// Spacing along the path, world units.
    float deltaDistance = 180;
    /// Id the next gate gets.
    int checkpointId = 1;
    float roadWidth = 0;

    void Awake() override;

    void Create(float _roadWidth);
    /// Adds gates from `distance` on, every deltaDistance, while at least deltaDistance of path remains.
    void TryAddCheckpoint(float distance);
    void AddCheckPointAt(const Engine::SplineSample& result);
    /// Queues the gates for destruction and forgets them.
    void DestroyCheckpoints();
    /// [restart position, direction] of the gate at list index `checkpointId` (gate id - 1).
    std::array<glm::vec3, 2> GetCheckpointPos(int checkpointId) const;
    /// True when list index `checkpointId` names a live gate.
    bool HasCheckpoint(int checkpointId) const;
    /// Puts every gate's blocks back where they stood.
    void ResetCheckpoints();
};

}  // namespace GamePlay::Track
