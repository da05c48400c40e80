/*
 * Builds a track part's scene objects from its data, as a recipe that a template runs on a root
 * object. BuildPart fixes the order: the road and its spline come first, because the controllers,
 * the colliders and the part's objects are all handed them. The road's width is set next and, for
 * parts that no race will fit, its mesh is built at once. A controller matching the part's kind
 * then goes on the root, and the part's own objects are built last, with the finished spline at
 * hand.
 */
#include "game/track/content/TrackPartTemplates.h"

#include <filesystem>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Collider.h"
#include "engine/scene/MeshFilter.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/PathMeshComponent.h"
#include "engine/scene/SplineComponent.h"
#include "engine/scene/SplineMeshComponent.h"
#include "game/track/BonusTrackPartController.h"
#include "game/track/FinishPartController.h"
#include "game/track/RoadKerbsController.h"
#include "game/track/StartPartController.h"
#include "game/track/TrackPartController.h"
#include "game/track/content/PartObjectBuilder.h"
#include "game/track/content/SceneBits.h"
#include "game/track/content/TrackLayers.h"
#include "game/track/content/TrackMaterials.h"
#include "game/track/content/TrackMeshes.h"

namespace GamePlay::Track::Content {
namespace {

using Engine::SceneObject;

// Makes the collider strip of bonus platforms and platform finishes wider than the drawn road. The
// start part's strip has its own margin of 1 instead.
constexpr float COLLIDER_EXTRA_WIDTH = 1.5f;

// Borrowed pointers to components that live on the "Road" object; both are set once BuildRoad
// returns.
struct Road {
    Engine::SplineComponent* spline = nullptr;
    Engine::SplineMeshComponent* mesh = nullptr;
};

// A child of the road, so batching the road (which collects by material) leaves the kerbs alone.
void AddKerbs(SceneObject& road, Engine::SplineMeshComponent& roadMesh) {
    SceneObject& kerbs = road.GetScene().CreateObject("Kerbs", &road);
    kerbs.SetTag(TrackTags::NO_BATCH);
    kerbs.AddComponent<Engine::MeshFilter>();
    kerbs.AddComponent<Engine::MeshRenderer>().material = TrackMaterials::Get(TrackMaterials::KERB);
    auto& mesh = kerbs.AddComponent<Engine::SplineMeshComponent>();
    mesh.extruder.channels.push_back(
        {RoadKerbsController::Profile(TrackPartTemplates::ROAD_SLICES), {1, 1}, 1});
    // The kerb mesh gets no source spline here. Its controller is given the road's mesh instead,
    // so that mesh has to exist before the kerbs are added.
    kerbs.AddComponent<RoadKerbsController>().Road = &roadMesh;
}

Road BuildRoad(SceneObject& root, const TrackPartData& part) {
    SceneObject& object = root.GetScene().CreateObject("Road", &root);
    auto& spline = object.AddComponent<Engine::SplineComponent>();
    std::vector<Engine::SplinePoint> points;
    for (const RoadPoint& p : part.road.points) {
        points.push_back({p.position, p.size});
    }
    // The points must be in before the length is read below, since the repeat count is derived
    // from it: at 6 units a repeat, a 300-unit road takes about 50.
    spline.spline.SetPoints(std::move(points));
    spline.gaps = part.road.gaps;
    object.AddComponent<Engine::MeshFilter>();
    object.AddComponent<Engine::MeshRenderer>().material = TrackMaterials::Get(part.road.material);
    auto& mesh = object.AddComponent<Engine::SplineMeshComponent>();
    mesh.source = &spline;
    mesh.extruder.channels.push_back(
        {TrackMeshes::RoadProfile(TrackPartTemplates::ROAD_SLICES),
         {1, 1},
         SceneBits::RepeatsFor(spline.Length(), TrackPartTemplates::ROAD_REPEAT_LENGTH)});
    AddKerbs(object, mesh);
    return {&spline, &mesh};
}

// The width the road is drawn at before (or without) a race fitting it.
float ModelledWidth(const TrackPartData& part) {
    // A positive width in the part's data wins over the defaults by kind; zero or less counts as
    // not given.
    if (part.road.modelledWidth > 0) {
        return part.road.modelledWidth;
    }
    switch (part.kind) {
        case PartKind::FinishPlatform:
            return TrackPartTemplates::FINISH_PLATFORM_WIDTH;
        case PartKind::FinishJump:
            return 1.0f;  // the point sizes carry the width
        default:
            return PartObjectBuilder::MODEL_ROAD_WIDTH;
    }
}

// A chain part that is not a bonus platform leaves here without a road collider; a bonus platform
// gets a second controller and a strip of its own.
void AddChainController(SceneObject& root, const TrackPartData& part, const Road& road) {
    auto& controller = root.AddComponent<TrackPartController>();
    controller.isBonusPlatform = part.isBonusPlatform;
    controller.IsLoopPart = part.IsLoopPart;
    controller.RoadSpline = road.spline;
    controller.RoadMesh = road.mesh;
    controller.CoinsSpawnPoints = part.CoinsSpawnPoints;
    if (part.isBonusPlatform) {
        // Not fitted to the race: the modelled road keeps its own collider.
        root.AddComponent<BonusTrackPartController>();
        SceneBits::StripCollider(root, "RoadCollider", *road.spline,
                                 part.road.modelledWidth + COLLIDER_EXTRA_WIDTH, TrackTags::ROAD);
    }
}

void AddStartController(SceneObject& root, const Road& road) {
    auto& controller = root.AddComponent<StartPartController>();
    controller.RoadSpline = road.spline;
    controller.RoadMesh = road.mesh;
    SceneObject& collider = root.GetScene().CreateObject("RoadCollider", &root);
    collider.SetTag(TrackTags::ROAD);
    collider.SetLayer(TrackLayers::ROAD);
    collider.AddComponent<Engine::MeshFilter>();
    auto& strip = collider.AddComponent<Engine::PathMeshComponent>();
    // The collider strip follows the same spline as the drawn road, so the two share one course
    // and differ in width.
    strip.source = road.spline;
    strip.builder.width = PartObjectBuilder::MODEL_ROAD_WIDTH + 1;
    // The start part fits this strip to the race's width when it is placed.
    collider.AddComponent<Engine::MeshCollider>();
    controller.RoadCollider = &strip;
}

void AddFinishController(SceneObject& root, const TrackPartData& part, const Road& road) {
    auto& controller = root.AddComponent<FinishPartController>();
    controller.RoadSpline = road.spline;
    controller.RoadMesh = road.mesh;
    // A jump finish gets no strip here. A platform finish without a width of its own gets one of
    // 28 + 1.5 = 29.5 units.
    if (part.kind == PartKind::FinishPlatform) {
        SceneBits::StripCollider(root, "RoadCollider", *road.spline,
                                 ModelledWidth(part) + COLLIDER_EXTRA_WIDTH, TrackTags::ROAD);
    }
}

void BuildPart(SceneObject& root, const TrackPartData& part, const TrackPrefabs& prefabs) {
    const Road road = BuildRoad(root, part);
    // Set before the rebuild below, so that the mesh is extruded at its final width. A jump finish
    // is scaled by 1, which leaves its point sizes as they are.
    road.mesh->SetScale({ModelledWidth(part), 1});
    // Parts fitted to the race's width rebuild their road when placed; building it here too would
    // only be thrown away.
    const bool fittedWhenPlaced =
        (part.kind == PartKind::Chain && !part.isBonusPlatform) || part.kind == PartKind::Start;
    // This leaves bonus platforms and both kinds of finish, whose roads keep the modelled width.
    if (!fittedWhenPlaced) {
        road.mesh->RebuildImmediate();
    }
    switch (part.kind) {
        case PartKind::Chain:
            AddChainController(root, part, road);
            break;
        case PartKind::Start:
            AddStartController(root, road);
            break;
        case PartKind::FinishPlatform:
        case PartKind::FinishJump:
            AddFinishController(root, part, road);
            break;
    }
    // Needs the spline with its points already set, so it comes after BuildRoad. Objects are built
    // in the order the part lists them.
    PartObjectBuilder objects(root, *road.spline, part, prefabs);
    for (const PartObject& object : part.objects) {
        objects.Build(object);
    }
}

}  // namespace

// The template is named after the file without folder or extension: "parts/loop.json" gives
// "loop". Parts with the same file name in different folders therefore get the same template name.
Engine::TemplateRef TrackPartTemplates::Make(const TrackPartData& part,
                                             std::shared_ptr<const TrackPrefabs> prefabs) {
    const std::string name = std::filesystem::path(part.file).stem().string();
    // Both captures are by value, because the recipe can run long after this call returns. The
    // prefabs are dereferenced only when it runs, so a null pointer would fail there and not here.
    return Engine::MakeTemplate(name,
                                [part, prefabs](SceneObject& root) { BuildPart(root, part, *prefabs); });
}

}  // namespace GamePlay::Track::Content
