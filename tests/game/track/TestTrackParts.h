#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/spline/Spline.h"

namespace Engine {
class SceneObject;
class SplineComponent;
}  // namespace Engine
namespace Core {
class PrefabsManager;
}
namespace GamePlay {
class ScoreManager;
class WorldManager;
namespace Track {
class ColorManager;
class TrackManager;
}  // namespace Track
}  // namespace GamePlay

namespace TrackTest {

/// Control points of a road along +z from the origin, `length` long, one point every `step`.
std::vector<glm::vec3> Straight(float length, float step = 10);
/// A road that runs `lead` along +z, turns `degrees` on a circle of `radius` (positive: to the right,
/// toward +x), then runs `tail` straight on. Points every 5 degrees on the arc.
std::vector<glm::vec3> Bend(float lead, float radius, float degrees, float tail);
/// Appends a further bend to `points`, continuing from their last heading.
void AppendBend(std::vector<glm::vec3>& points, float radius, float degrees, float tail);

/// An object with a spline through `points` (its own coordinates), below `parent`.
Engine::SplineComponent& MakeSpline(Engine::Scene& scene, const std::vector<glm::vec3>& points,
                                    Engine::SceneObject* parent = nullptr,
                                    Engine::SplineType type = Engine::SplineType::Linear);

/// The manager object of the gameplay scene with the managers the track uses, registered in Managers.
struct World {
    explicit World(Engine::Scene& scene);

    Engine::SceneObject* managers = nullptr;
    GamePlay::ScoreManager* score = nullptr;
    Core::PrefabsManager* prefabs = nullptr;
    GamePlay::WorldManager* world = nullptr;
    GamePlay::Track::ColorManager* colors = nullptr;
};

/// A chain part template: a TrackPartController root with a "Road" child carrying the spline, a road mesh
/// of material `material` and the part's flags.
Engine::TemplateRef ChainPart(std::string name, std::vector<glm::vec3> points, bool isLoop = false,
                              bool isBonusPlatform = false, std::string material = "TrackRoad");
Engine::TemplateRef StartPart(std::vector<glm::vec3> points);
Engine::TemplateRef FinishPart(std::vector<glm::vec3> points);
/// Fills the shared templates: coin, cone, road collider strip, checkpoint gate, drift zone.
void FillPrefabs(Core::PrefabsManager& prefabs);

/// A track object with the five track components, hooked into the race world.
GamePlay::Track::TrackManager& MakeTrack(Engine::Scene& scene, World& world);

/// The children of `object` named `name`, recursively.
std::vector<Engine::SceneObject*> FindAll(Engine::SceneObject& object, const std::string& name);

}  // namespace TrackTest
