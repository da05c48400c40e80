#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace Engine {
class SceneObject;
class SplineComponent;
class SplineMeshComponent;
}  // namespace Engine
namespace GamePlay::TrackObjects {
class FinishScaleController;
}

namespace GamePlay::Track {

/// Root of the finish part. The jump finish fits its road and its entry walls to the race's width;
/// the platform finish keeps its modelled road.
class FinishPartController : public Engine::Component {
public:
    /// Score blocks of the jump finish; absent on the platform finish.
    Engine::Handle<TrackObjects::FinishScaleController> FinishScale;
    Engine::Handle<Engine::SplineMeshComponent> RoadMesh;
    Engine::Handle<Engine::SplineComponent> RoadSpline;
    Engine::Handle<Engine::SceneObject> RightBorderBlock;
    Engine::Handle<Engine::SceneObject> LeftBorderBlock;

    /// Lowers `pos` by 0.01, places the finish there and returns that point, the finish position.
    glm::vec3 Init(glm::vec3 pos, float trackWidth, bool isBorders);
    void SetupRoad(float trackWidth, bool isBorders);
    /// Road width by the first control point's size, plus a collider 1.5 wider.
    void SetRoadkWidth(float trackWidth);
    /// Slanted walls from the road edges out to x = ±15, ten units on (finish-local coordinates).
    void SetupBorders(float w);
    /// Jump finish only: blows the bonus wall apart when the car rested on the last score block.
    void CleanBonusWallBlocks();
};

}  // namespace GamePlay::Track
