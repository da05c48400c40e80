/*
 * Builds the small roads, track parts, prefabs and managers that the track tests run on. Point
 * lists come first, from Straight, Bend or AppendBend; they feed either a bare spline or a part
 * template, whose builder adds a road child with spline, mesh and renderer. World puts the
 * managers on one object, and MakeTrack then creates a track and links it to the world manager, so
 * World has to exist first. The scene owns what is created here, and callers hold plain references
 * and pointers into it.
 */
#include "TestTrackParts.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/scene/Collider.h"
#include "engine/scene/MeshFilter.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/PathMeshComponent.h"
#include "engine/scene/SplineComponent.h"
#include "engine/scene/SplineMeshComponent.h"
#include "engine/scene/TextLabel.h"
#include "game/core/Managers.h"
#include "game/core/PrefabsManager.h"
#include "game/race/WorldManager.h"
#include "game/score/ScoreManager.h"
#include "game/track/ColorManager.h"
#include "game/track/FinishPartController.h"
#include "game/track/StartPartController.h"
#include "game/track/TrackCheckpoints.h"
#include "game/track/TrackManager.h"
#include "game/track/TrackMapController.h"
#include "game/track/TrackPartColliderController.h"
#include "game/track/TrackPartController.h"
#include "game/track/TrackPerfectDriftZones.h"
#include "game/track/TrackSplines.h"
#include "game/track/objects/CheckpointController.h"
#include "game/track/objects/PerfectDriftZoneController.h"
#include "game/track/objects/StartGateController.h"

namespace TrackTest {
namespace {

// A flat strip one unit wide and one long, centred on x, with five rows of two vertices and four
// quads between them. Row z owns vertices 2z and 2z + 1.
Engine::MeshData UnitProfile() {
    Engine::MeshData profile;
    for (int z = 0; z <= 4; ++z) {
        profile.positions.push_back({-0.5f, 0, z * 0.25f});
        profile.positions.push_back({0.5f, 0, z * 0.25f});
    }
    for (uint32_t z = 0; z < 4; ++z) {
        const uint32_t a = z * 2;
        // For z = 1, a is 2 and the triangles are 2, 4, 3 and 3, 4, 5. This winding makes the
        // faces point up.
        profile.indices.insert(profile.indices.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
    }
    return profile;
}

// A child "Road" with the spline, its extruded mesh and a renderer of `material`.
Engine::SceneObject& AddRoad(Engine::SceneObject& root, const std::vector<glm::vec3>& points,
                             const std::string& material) {
    Engine::SceneObject& road = root.GetScene().CreateObject("Road", &root);
    auto& spline = road.AddComponent<Engine::SplineComponent>();
    std::vector<Engine::SplinePoint> splinePoints;
    for (const glm::vec3& p : points) {
        splinePoints.push_back({p});
    }
    spline.spline.SetPoints(splinePoints);
    // Linear keeps the road on the given points with straight pieces between them, so expected
    // positions can be worked out by hand.
    spline.spline.SetType(Engine::SplineType::Linear);
    road.AddComponent<Engine::MeshFilter>();
    road.AddComponent<Engine::MeshRenderer>().material = Engine::MakeMaterial(material, glm::vec4(0.3f));
    auto& mesh = road.AddComponent<Engine::SplineMeshComponent>();
    mesh.extruder.channels.push_back({UnitProfile()});
    // Eight repeats of the four-quad profile give 32 quads along the road.
    mesh.extruder.channels[0].repeatCount = 8;
    return road;
}

}  // namespace

// Points along +z from the origin, ending at exactly length. The step is only a target: it is
// adjusted to fit a whole number of pieces, so 40 with a step of 15 gives three pieces of 13.33.
// The length must be at least half the step, or n is 0 and the division has no valid result.
std::vector<glm::vec3> Straight(float length, float step) {
    std::vector<glm::vec3> points;
    const int n = static_cast<int>(std::round(length / step));
    for (int i = 0; i <= n; ++i) {
        points.emplace_back(0, 0, length * static_cast<float>(i) / static_cast<float>(n));
    }
    return points;
}

// Continues a path with an arc and an optional straight tail. It needs at least two points, since
// the last two give the starting direction. Positive degrees turn right, negative left. From (0,
// 0, 10) heading along +z, a radius of 20 and 90 degrees put the centre at (20, 0, 10) and the end
// of the arc at (20, 0, 30).
void AppendBend(std::vector<glm::vec3>& points, float radius, float degrees, float tail) {
    // Copies and not references, because push_back below may move the vector's storage.
    const glm::vec3 end = points.back();
    const glm::vec3 before = points[points.size() - 2];
    // Heading 0 is +z and grows towards +x, hence x before z in atan2.
    const float heading = std::atan2(end.x - before.x, end.z - before.z);
    const float turn = degrees >= 0 ? 1.0f : -1.0f;
    // Centre of the circle, to the side we turn to.
    const glm::vec3 right(std::cos(heading), 0, -std::sin(heading));
    const glm::vec3 centre = end + right * radius * turn;
    // One point for every 5 degrees, so 90 degrees gives 18. Under 2.5 degrees this rounds to 0
    // and no arc point is added.
    const int steps = static_cast<int>(std::round(std::abs(degrees) / 5));
    for (int i = 1; i <= steps; ++i) {
        const float h = heading + turn * glm::radians(std::abs(degrees)) * static_cast<float>(i) /
                                      static_cast<float>(steps);
        const glm::vec3 r(std::cos(h), 0, -std::sin(h));
        // r points to the right of the current heading, so stepping back from the centre along it
        // lands on the circle. Multiplying by turn mirrors this for left bends.
        points.push_back(centre - r * radius * turn);
    }
    const float finalHeading = heading + turn * glm::radians(std::abs(degrees));
    // A zero tail adds nothing, which avoids a second point on top of the arc's end.
    if (tail > 0) {
        points.push_back(points.back() + glm::vec3(std::sin(finalHeading), 0, std::cos(finalHeading)) * tail);
    }
}

std::vector<glm::vec3> Bend(float lead, float radius, float degrees, float tail) {
    // The two lead points lie on +z, so the bend starts from heading 0.
    std::vector<glm::vec3> points{{0, 0, 0}, {0, 0, lead}};
    AppendBend(points, radius, degrees, tail);
    return points;
}

Engine::SplineComponent& MakeSpline(Engine::Scene& scene, const std::vector<glm::vec3>& points,
                                    Engine::SceneObject* parent, Engine::SplineType type) {
    Engine::SceneObject& object = scene.CreateObject("Spline", parent);
    auto& spline = object.AddComponent<Engine::SplineComponent>();
    std::vector<Engine::SplinePoint> splinePoints;
    for (const glm::vec3& p : points) {
        splinePoints.push_back({p});
    }
    spline.spline.SetPoints(splinePoints);
    spline.spline.SetType(type);
    // Comes after the points and the type are set, so that the rebuilt data reflects both.
    spline.Rebuild();
    return spline;
}

// Puts the managers on one object and keeps pointers to them. Core::Managers is added last, when
// the components it gives access to are already there.
World::World(Engine::Scene& scene) {
    managers = &scene.CreateObject("Managers");
    score = &managers->AddComponent<GamePlay::ScoreManager>();
    prefabs = &managers->AddComponent<Core::PrefabsManager>();
    world = &managers->AddComponent<GamePlay::WorldManager>();
    colors = &managers->AddComponent<GamePlay::Track::ColorManager>();
    managers->AddComponent<Core::Managers>();
}

Engine::TemplateRef ChainPart(std::string name, std::vector<glm::vec3> points, bool isLoop,
                              bool isBonusPlatform, std::string material) {
    // The builder runs later, whenever the template is instantiated, so it captures copies;
    // references to these arguments would be dangling by then.
    return Engine::MakeTemplate(name, [points, isLoop, isBonusPlatform, material](Engine::SceneObject& root) {
        auto& part = root.AddComponent<GamePlay::Track::TrackPartController>();
        Engine::SceneObject& road = AddRoad(root, points, material);
        part.RoadSpline = road.GetComponent<Engine::SplineComponent>();
        part.RoadMesh = road.GetComponent<Engine::SplineMeshComponent>();
        part.IsLoopPart = isLoop;
        part.isBonusPlatform = isBonusPlatform;
    });
}

Engine::TemplateRef StartPart(std::vector<glm::vec3> points) {
    return Engine::MakeTemplate("Start", [points](Engine::SceneObject& root) {
        auto& part = root.AddComponent<GamePlay::Track::StartPartController>();
        Engine::SceneObject& road = AddRoad(root, points, "TrackRoadDark");
        part.RoadSpline = road.GetComponent<Engine::SplineComponent>();
        part.RoadMesh = road.GetComponent<Engine::SplineMeshComponent>();
        Engine::SceneObject& gates = root.GetScene().CreateObject("StartGates", &root);
        // The gates stand 30 units into the part, so the points passed in should describe a road
        // longer than that.
        gates.GetTransform().SetLocalPosition({0, 0, 30});
        auto& gate = gates.AddComponent<GamePlay::TrackObjects::StartGateController>();
        gate.StartLineTransform = &root.GetScene().CreateObject("StartLine", &gates);
        gate.RaceNumLabel = &root.GetScene().CreateObject("Label", &gates).AddComponent<Engine::TextLabel>();
        part.StartGates = &gate;
        // Left first, then right.
        part.Borders = {&root.GetScene().CreateObject("BorderL", &root),
                        &root.GetScene().CreateObject("BorderR", &root)};
    });
}

Engine::TemplateRef FinishPart(std::vector<glm::vec3> points) {
    return Engine::MakeTemplate("Finish", [points](Engine::SceneObject& root) {
        auto& part = root.AddComponent<GamePlay::Track::FinishPartController>();
        Engine::SceneObject& road = AddRoad(root, points, "TrackRoad");
        // The part needs both road components, and they exist only once AddRoad has returned.
        part.RoadSpline = road.GetComponent<Engine::SplineComponent>();
        part.RoadMesh = road.GetComponent<Engine::SplineMeshComponent>();
        part.RightBorderBlock = &root.GetScene().CreateObject("RightBorder", &root);
        part.LeftBorderBlock = &root.GetScene().CreateObject("LeftBorder", &root);
    });
}

void FillPrefabs(Core::PrefabsManager& prefabs) {
    // Coins and cones are bare named objects: tests find them by name and check only count and
    // position.
    prefabs.CoinPrefab = Engine::MakeTemplate("Coin", {});
    prefabs.ConePrefab = Engine::MakeTemplate("Cone", {});
    prefabs.TrackColliderPrefab = Engine::MakeTemplate("TrackCollider", [](Engine::SceneObject& root) {
        // The path mesh, filter and collider go on before the controller, so it finds them on its
        // object.
        root.AddComponent<Engine::PathMeshComponent>();
        root.AddComponent<Engine::MeshFilter>();
        root.AddComponent<Engine::MeshCollider>();
        root.AddComponent<GamePlay::Track::TrackPartColliderController>();
    });
    prefabs.CheckpointPrefab = Engine::MakeTemplate("Checkpoint", [](Engine::SceneObject& root) {
        auto& gate = root.AddComponent<GamePlay::TrackObjects::CheckpointController>();
        Engine::Scene& scene = root.GetScene();
        // Label, line and trigger are children of the gate, so they move with it when it is
        // placed.
        gate.CheckpointLabel = &scene.CreateObject("Label", &root).AddComponent<Engine::TextLabel>();
        gate.LineTransform = &scene.CreateObject("Line", &root);
        gate.Trigger = &scene.CreateObject("Trigger", &root);
    });
    prefabs.PerfectDriftZonePrefab = Engine::MakeTemplate("PerfectDriftZone", [](Engine::SceneObject& root) {
        root.AddComponent<GamePlay::TrackObjects::PerfectDriftZoneController>();
    });
}

// Adds the map, splines, checkpoints and drift zones before the track manager that works with them
// on the same object. Linking the track to the world manager afterwards lets code that starts from
// there reach it.
GamePlay::Track::TrackManager& MakeTrack(Engine::Scene& scene, World& world) {
    Engine::SceneObject& object = scene.CreateObject("Track");
    object.AddComponent<GamePlay::Track::TrackMapController>();
    object.AddComponent<GamePlay::Track::TrackSplines>();
    object.AddComponent<GamePlay::Track::TrackCheckpoints>();
    object.AddComponent<GamePlay::Track::TrackPerfectDriftZones>();
    auto& track = object.AddComponent<GamePlay::Track::TrackManager>();
    world.world->Track = &track;
    return track;
}

// Searches everything below the object, but not the object itself. A match is listed before the
// matches beneath it, and siblings keep their order, so tests can rely on the index to mean the
// order of creation.
std::vector<Engine::SceneObject*> FindAll(Engine::SceneObject& object, const std::string& name) {
    std::vector<Engine::SceneObject*> found;
    for (Engine::SceneObject* child : object.Children()) {
        // Objects waiting to be destroyed are not counted, though the search still goes on into
        // their children.
        if (child->Name() == name && !child->DestroyQueued()) {
            found.push_back(child);
        }
        for (Engine::SceneObject* deeper : FindAll(*child, name)) {
            found.push_back(deeper);
        }
    }
    return found;
}

}  // namespace TrackTest
