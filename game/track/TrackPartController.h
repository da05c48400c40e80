#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace Engine {
class SceneObject;
class SplineComponent;
class SplineMeshComponent;
}  // namespace Engine

namespace GamePlay::Track {

class TrackManager;

/// Root of a chain part: places the part by translation, fits its road to the race's width, builds
/// its drivable collider and its row of coins, and says where the next part begins.
class TrackPartController : public Engine::Component {
public:
    /// A bonus platform keeps its modelled width and gets no coins.
    bool isBonusPlatform = false;
    /// A loop has its own colliders and a fixed coin span.
    bool IsLoopPart = false;
    Engine::Handle<Engine::SplineComponent> RoadSpline;
    Engine::Handle<Engine::SplineMeshComponent> RoadMesh;
    /// Control point indices where the coin row may start; may be empty.
    std::vector<int> CoinsSpawnPoints;
    /// The coins of this part, under its "Coins" child.
    std::vector<Engine::Handle<Engine::SceneObject>> Coins;
    const int coinsCount = 5;
    /// Index in the chain, 0 = first part after the start part.
    int partId = 0;

    /// Lowers `pos` by 0.05 and places the chain piece there; returns where the next one begins.
    glm::vec3 Init(int _partId, glm::vec3 pos, float roadSize);
    /// Drivable collider (except on loops) and road mesh scaled to `trackWidth`.
    void SetTrackWidth(float trackWidth);
    /// A row of five coins on the outside of a bend, registered as this part's coin span.
    void CreateCoins();
    /// A configured spawn point, or a random control point with neighbours on both sides.
    int GetSpawnPointId() const;
    /// -1 when the road bends right at control point `_index` (outside on the left), +1 when it bends left.
    float GetConvexShift(int _index) const;
    Engine::SplineComponent* GetRoadSpline() const { return RoadSpline.Get(); }

private:
    /// The track being built: the manager on the parent object, else the race world's.
    TrackManager* OwnerTrack() const;
};

}  // namespace GamePlay::Track
