#pragma once

#include <array>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace Engine {
class PathMeshComponent;
class SceneObject;
class SplineComponent;
class SplineMeshComponent;
}  // namespace Engine
namespace GamePlay::TrackObjects {
class StartGateController;
}

namespace GamePlay::Track {

/// Root of the start part: the start gates, the start line and the side borders.
class StartPartController : public Engine::Component {
public:
    /// x = 0, y and z of the start gates; set by Init.
    glm::vec3 startLinePos{0};
    Engine::Handle<Engine::SplineComponent> RoadSpline;
    Engine::Handle<Engine::SplineMeshComponent> RoadMesh;
    /// Optional drivable collider strip along RoadSpline.
    Engine::Handle<Engine::PathMeshComponent> RoadCollider;
    Engine::Handle<TrackObjects::StartGateController> StartGates;
    std::array<Engine::Handle<Engine::SceneObject>, 2> Borders;
    /// Optional road behind the origin, for grids deeper than the start road: its surface is scaled
    /// across to the track's width, its borders shown where the start road's are.
    Engine::Handle<Engine::SceneObject> Apron;
    Engine::Handle<Engine::SceneObject> ApronSurface;
    Engine::Handle<Engine::SceneObject> ApronBorders;
    float roadSize = 0;
    bool isBorders = false;

    /// Lowers `pos` by 0.01 and places the start there; returns where the first chain part begins.
    glm::vec3 Init(glm::vec3 pos, float _roadSize, bool isBonusTrack, bool _isBorders);
    void SetTrackWidth(float trackWidth);
    /// Puts the apron (where there is one) into the world or takes it out.
    void SetApronActive(bool active);
};

}  // namespace GamePlay::Track
