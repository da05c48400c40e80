#pragma once

#include "game/track/content/TrackPartData.h"
#include "game/track/content/TrackPrefabs.h"

namespace Engine {
class SceneObject;
class SplineComponent;
}  // namespace Engine

namespace GamePlay::Track {
class FinishPartController;
class StartPartController;
}  // namespace GamePlay::Track

namespace GamePlay::Track::Content {

/// Builds the typed objects of one part template under its root, with their controllers and
/// colliders. Positions are the part's local coordinates (the root is still at the origin).
class PartObjectBuilder {
public:
    /// Road width the template is modelled at before a race fits it.
    static constexpr float MODEL_ROAD_WIDTH = 20.0f;

    PartObjectBuilder(Engine::SceneObject& root, Engine::SplineComponent& road, const TrackPartData& part,
                      const TrackPrefabs& prefabs);

    void Build(const PartObject& object);

private:
    void Add(const HardWall& wall);
    void Add(const SideBlocks& blocks);
    void Add(const GateBarrier& gate);
    void Add(const CoinCircle& circle);
    void Add(const LoopColliders& loop);
    void Add(const BonusBorders& borders);
    void Add(const PlatformShape& shape);
    void Add(const Character& character);
    void Add(const Ramp& ramp);
    void Add(const Decoration& decoration);
    void Add(const StartGates& gates);
    void Add(const SideBorders& borders);
    void Add(const FinishLine& line);
    void Add(const BoostRamp& ramp);
    void Add(const FinishRoad& road);
    void Add(const FinishScale& scale);
    void Add(const JumpFirework& firework);
    void Add(const RoadApron& apron);

    /// A child placed on the road at `percent`, facing along it.
    Engine::SceneObject& OnRoad(const char* name, double percent);
    /// A row of loose blocks standing as two pillars across the road; their bodies are returned.
    std::vector<Engine::SceneObject*> Pillars(Engine::SceneObject& gate, int height);

    Engine::SceneObject& root_;
    Engine::SplineComponent& road_;
    const TrackPartData& part_;
    const TrackPrefabs& prefabs_;
};

}  // namespace GamePlay::Track::Content
