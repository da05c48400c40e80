/*
 * Turns the typed objects of a track part into scene objects under the part's root, with their
 * meshes, colliders, tags, layers and controllers. Build picks the Add overload for the object's
 * type, and each overload works on its own from the shared root, road and prefabs. Gates and walls
 * sample the road once, while being built, so its spline needs its final points beforehand.
 * Several overloads also hand their results to a part controller found on the root; it must
 * already be there, because a missing one is skipped without an error.
 */
#include "game/track/content/PartObjectBuilder.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Collider.h"
#include "engine/scene/MeshFilter.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/PathMeshComponent.h"
#include "engine/scene/Rigidbody.h"
#include "engine/scene/SplineComponent.h"
#include "engine/scene/SplineMeshComponent.h"
#include "engine/scene/TextLabel.h"
#include "game/track/BonusPartBordersController.h"
#include "game/track/BonusTrackPartController.h"
#include "game/track/CircleOfCoinsController.h"
#include "game/track/HardBlockController.h"
#include "game/track/LoopColliderController.h"
#include "game/track/RoadKerbsController.h"
#include "game/track/SideDynamicBlocksController.h"
#include "game/track/StartPartController.h"
#include "game/track/content/CharacterBuilder.h"
#include "game/track/content/SceneBits.h"
#include "game/track/content/TrackLayers.h"
#include "game/track/content/TrackMaterials.h"
#include "game/track/content/TrackMeshes.h"
#include "game/track/objects/GateBarierController.h"
#include "game/track/objects/StartGateController.h"

namespace GamePlay::Track::Content {
namespace {

using Engine::SceneObject;

// Target distance in world units between the points sampled from the road; the real spacing can be
// wider, since the count is rounded down.
constexpr float WALL_SAMPLE_SPACING = 6.0f;
constexpr float WALL_MESH_INSET = 0.4f;
// Larger than the mesh inset, so the collision surface stands 0.4 nearer the middle of the road
// than the drawn wall.
constexpr float WALL_COLLIDER_INSET = 0.8f;
constexpr float GATE_TRIGGER_WIDTH = 40.0f;
constexpr float BLOCK = 1.2f;
constexpr float PILLAR_X = 8.0f;
// Shared by the start borders and the apron's, so the two rows of walls line up. The walls are 1
// thick, which puts their inner faces at 13.5.
constexpr float START_BORDER_X = 14.0f;
constexpr float PLATFORM_DRAW_DROP = 0.05f;

}  // namespace

// Keeps references only, so all four arguments must outlive the builder.
PartObjectBuilder::PartObjectBuilder(SceneObject& root, Engine::SplineComponent& road,
                                     const TrackPartData& part, const TrackPrefabs& prefabs)
    : root_(root), road_(road), part_(part), prefabs_(prefabs) {}

void PartObjectBuilder::Build(const PartObject& object) {
    // The overload is chosen at compile time for each alternative of the variant, so a new object
    // type needs a matching Add before this builds.
    std::visit([this](const auto& o) { Add(o); }, object);
}

// Samples in the road's local space to match the child's local transform under the root. The
// placement is a snapshot: later changes to the spline do not move the child.
SceneObject& PartObjectBuilder::OnRoad(const char* name, double percent) {
    SceneObject& child = root_.GetScene().CreateObject(name, &root_);
    const Engine::SplineSample s = road_.spline.Evaluate(percent, Engine::SplineSpace::Local);
    child.GetTransform().SetLocalPosition(s.position);
    child.GetTransform().SetLocalRotation(Engine::LookRotation(s.direction, s.normal));
    return child;
}

// Returns 2 * height blocks, the -x pillar first and each pillar from the bottom up. The callers
// take the Rigidbody from each block.
std::vector<SceneObject*> PartObjectBuilder::Pillars(SceneObject& gate, int height) {
    std::vector<SceneObject*> blocks;
    for (float side : {-1.0f, 1.0f}) {
        for (int k = 0; k < height; ++k) {
            // Half a block is added so that the lowest one rests on the road: centres run 0.6,
            // 1.8, 3.0 and so on, and five blocks reach a height of 6.
            SceneObject& block = SceneBits::BoxChild(gate, "Block", {side * PILLAR_X, BLOCK * (k + 0.5f), 0},
                                                     glm::vec3(BLOCK), TrackMaterials::GATE, true);
            SceneBits::LooseBody(block, 1.5f, true);
            block.GetComponent<Engine::MeshRenderer>()->colorOverride = SceneBits::GateBlockColour(k);
            blocks.push_back(&block);
        }
    }
    return blocks;
}

// Copies a stretch of the road into a spline of the wall's own, then builds two things along it:
// the drawn wall, and a child strip that cars collide with. Both are pushed sideways from the
// road's middle line, so the spline itself stays on that line.
void PartObjectBuilder::Add(const HardWall& wall) {
    SceneObject& object = root_.GetScene().CreateObject("HardWall", &root_);
    auto& spline = object.AddComponent<Engine::SplineComponent>();
    std::vector<Engine::SplinePoint> points;
    const double length = road_.spline.CalculateLength(wall.from, wall.to);
    // A 20-long wall gets 3 + 1 = 4 points, about 6.7 apart. The minimum of two gives a very short
    // wall both its ends and keeps the division by count - 1 below from being by zero.
    const int count = std::max(2, static_cast<int>(length / WALL_SAMPLE_SPACING) + 1);
    for (int i = 0; i < count; ++i) {
        const double t = wall.from + (wall.to - wall.from) * i / (count - 1);
        // Local positions fit because the wall object keeps the root's origin and rotation.
        points.push_back({road_.spline.EvaluatePosition(t, Engine::SplineSpace::Local)});
    }
    spline.spline.SetPoints(std::move(points));
    object.AddComponent<Engine::MeshFilter>();
    object.AddComponent<Engine::MeshRenderer>().material = TrackMaterials::Get(TrackMaterials::WALL);
    auto& mesh = object.AddComponent<Engine::SplineMeshComponent>();
    mesh.source = &spline;
    mesh.extruder.channels.push_back(
        {TrackMeshes::WallProfile(2), {1, wall.height}, SceneBits::RepeatsFor(length, 4)});
    const float side = static_cast<float>(wall.side);
    // The side multiplies the offset, so its sign picks the edge of the road: 20 * 0.5 - 0.4 = 9.6
    // units from the middle for a side of 1.
    mesh.SetOffset({(MODEL_ROAD_WIDTH * 0.5f - WALL_MESH_INSET) * side, 0});

    SceneObject& collider = root_.GetScene().CreateObject("Collider", &object);
    collider.SetTag(TrackTags::HARD_BLOCK);
    collider.SetLayer(TrackLayers::OBSTACLE);
    collider.AddComponent<Engine::MeshFilter>();
    auto& strip = collider.AddComponent<Engine::PathMeshComponent>();
    strip.source = &spline;
    strip.builder.upright = true;
    strip.builder.doubleSided = true;
    // The strip is upright, so its width is measured upwards; the extra unit makes it larger than
    // the drawn wall.
    strip.builder.width = wall.height + 1.0f;
    strip.builder.offset = (MODEL_ROAD_WIDTH * 0.5f - WALL_COLLIDER_INSET) * side;
    // A wall only has to stop cars: coarse slices and no seam smoothing keep the build cheap.
    strip.builder.segmentsPerUnit = 0.25f;
    collider.AddComponent<Engine::MeshCollider>().SetSmoothEdges(false);

    auto& controller = object.AddComponent<HardBlockController>();
    controller.IsApplyOffset = wall.IsApplyOffset;
    // This is the path mesh that shapes the strip, not the MeshCollider added above.
    controller.Collider = &strip;
}

// Only sets up the controller with the road and the prefab; no block is created here, and the
// part's data has nothing that is read.
void PartObjectBuilder::Add(const SideBlocks&) {
    SceneObject& object = root_.GetScene().CreateObject("SideBlocks", &root_);
    auto& blocks = object.AddComponent<SideDynamicBlocksController>();
    blocks.RoadSpline = &road_;
    blocks.BlockPrefab = prefabs_.SideBlock;
}

// A trigger across the road with two posts and a crossbar for show, plus a separate road block
// that the controller is given.
void PartObjectBuilder::Add(const GateBarrier& gate) {
    SceneObject& object = OnRoad("GateBarrier", gate.percent);
    auto& trigger = object.AddComponent<Engine::BoxCollider>();
    trigger.SetTrigger(true);
    trigger.SetSize({GATE_TRIGGER_WIDTH, 8, 3});
    // Half the height, so the trigger spans 0 to 8 above the road.
    trigger.SetCenter({0, 4, 0});
    for (float side : {-1.0f, 1.0f}) {
        SceneBits::BoxChild(object, "Post", {side * (GATE_TRIGGER_WIDTH * 0.35f), 2.5f, 0}, {0.6f, 5, 0.6f},
                            TrackMaterials::GATE, false);
    }
    // 0.7 of the trigger's width is 28, which reaches exactly from one post's centre at -14 to the
    // other's at 14.
    SceneBits::BoxChild(object, "Arrow", {0, 5.2f, 0}, {GATE_TRIGGER_WIDTH * 0.7f, 0.4f, 0.3f},
                        TrackMaterials::LINE, false);
    // Created under the root, not the gate, so it does not follow the gate's transform. Both have
    // the same parent, which is why the local position and rotation can be copied as they are.
    SceneObject& block = root_.GetScene().Instantiate(prefabs_.RoadBlock, &root_);
    block.GetTransform().SetLocalPosition(object.GetTransform().LocalPosition());
    block.GetTransform().SetLocalRotation(object.GetTransform().LocalRotation());
    object.AddComponent<TrackObjects::GateBarierController>().RoadBlock = &block;
}

void PartObjectBuilder::Add(const CoinCircle& c) {
    SceneObject& object = root_.GetScene().CreateObject("CoinCircle", &root_);
    object.GetTransform().SetLocalPosition(c.centre);
    // The cast limits the assignment to the controller's CoinRings part, so the settings are
    // copied in one go and the rest of the component is left alone.
    static_cast<CoinRings&>(object.AddComponent<CircleOfCoinsController>()) = c;
}

// Builds two road colliders along the same spline, a narrow and a wide one, and gives both to the
// controller. Neither is switched off here.
void PartObjectBuilder::Add(const LoopColliders& loop) {
    SceneObject& object = root_.GetScene().CreateObject("LoopColliders", &root_);
    auto& controller = object.AddComponent<LoopColliderController>();
    controller.ColliderSingle =
        &SceneBits::StripCollider(object, "ColliderSingle", road_, loop.narrowWidth, TrackTags::ROAD);
    controller.ColliderMultiplayer =
        &SceneBits::StripCollider(object, "ColliderMultiplayer", road_, loop.wideWidth, TrackTags::ROAD);
}

void PartObjectBuilder::Add(const BonusBorders& borders) {
    SceneObject& object = root_.GetScene().CreateObject("BonusBorders", &root_);
    auto& controller = object.AddComponent<BonusPartBordersController>();
    for (const BonusBorders::Block& b : borders.blocks) {
        SceneObject& block =
            SceneBits::BoxChild(object, "Border", b.position, b.size, TrackMaterials::BLOCK, true);
        block.GetTransform().SetLocalEulerAngles(b.rotation);
        block.SetTag(TrackTags::HARD_BLOCK);
        block.SetLayer(TrackLayers::OBSTACLE);
        // Kept in the order of the part's data.
        controller.BorderBlocks.push_back(&block);
    }
}

void PartObjectBuilder::Add(const PlatformShape& shape) {
    SceneObject& object = root_.GetScene().CreateObject("PlatformShape", &root_);
    object.SetTag(TrackTags::ROAD);
    object.SetLayer(TrackLayers::ROAD);
    auto& spline = object.AddComponent<Engine::SplineComponent>();
    std::vector<Engine::SplinePoint> points;
    for (const RoadPoint& p : shape.points) {
        points.push_back({p.position, p.size});
    }
    spline.spline.SetPoints(std::move(points));
    auto& filter = object.AddComponent<Engine::MeshFilter>();
    object.AddComponent<Engine::MeshRenderer>().material = TrackMaterials::Get(TrackMaterials::ROAD_DARK);
    auto& mesh = object.AddComponent<Engine::SplineMeshComponent>();
    mesh.extruder.channels.push_back({TrackMeshes::SlabProfile(2), {shape.width, 1}, 1});
    // The mesh is built twice, and the order matters: this first build is at the true height, and
    // the collider must take it before the offset below is set for the drawn one.
    mesh.RebuildImmediate();
    object.AddComponent<Engine::MeshCollider>().SetMesh(filter.mesh);
    // The drawn slab sits a little below the roads that cross it, so the two never fight over the
    // same pixels; the collider keeps the true height.
    mesh.SetOffset({0, -PLATFORM_DRAW_DROP});
    mesh.RebuildImmediate();
    if (auto* bonus = root_.GetComponent<BonusTrackPartController>()) {
        bonus->PlatformShapeSpline = &spline;
    }
}

void PartObjectBuilder::Add(const Character& character) {
    SceneObject& object = root_.GetScene().CreateObject("Character", &root_);
    object.GetTransform().SetLocalPosition(character.position);
    object.GetTransform().SetLocalEulerAngles({0, character.yaw, 0});
    // The last argument of Build depends on nothing but the rounded position, so a character at
    // the same spot gets the same number each time. For (1, 0, 2) it is 92821 + 0 + 566 = 93387.
    const glm::ivec3 cell(glm::round(character.position));
    CharacterBuilder::Build(object, character.Dance_Id, cell.x * 92821 + cell.y * 689287 + cell.z * 283);
}

// Separates two directions: the way the car is launched, up the slope, and the way the wedge
// stands, level and turned by yaw. A yaw of 0 points along +z and 90 along +x. Length and height
// must not both be zero, or there is no launch direction to normalize.
void PartObjectBuilder::Add(const Ramp& ramp) {
    // A unit wedge made once and reused by every ramp, so it must stay unscaled; the size is
    // applied per ramp.
    static const Engine::MeshData wedge = TrackMeshes::Wedge();
    const float yaw = glm::radians(ramp.yaw);
    const glm::vec3 forward(std::sin(yaw), 0, std::cos(yaw));
    // The ramp's forward is its launch direction: along the slope.
    const glm::vec3 launch = glm::normalize(forward * ramp.length + glm::vec3(0, ramp.height, 0));
    // Undoes the launch tilt and then applies the plain heading. Inside an object turned to
    // `launch` the two tilts cancel, and the wedge stands level.
    const glm::quat flat = glm::inverse(Engine::LookRotation(launch)) * Engine::LookRotation(forward);
    const glm::vec3 size(ramp.width, ramp.height, ramp.length);
    if (ramp.tag == TrackTags::FINISH_RAMP) {
        // The car launches along the forward of the object it touches, so the finish ramp's wedge is
        // baked into the tilted object itself.
        Engine::MeshData tilted;
        // Scales first, so width, height and length apply along the wedge's own axes before it is
        // turned.
        tilted.Append(wedge, glm::mat4_cast(flat) * glm::scale(glm::mat4(1.0f), size));
        SceneObject& body =
            SceneBits::MeshChild(root_, "FinishRamp", tilted, TrackMaterials::RAMP, ramp.position);
        body.GetTransform().SetLocalRotation(Engine::LookRotation(launch));
        body.SetTag(ramp.tag);
        body.SetLayer(TrackLayers::ROAD);
        body.AddComponent<Engine::MeshCollider>().SetMesh(body.GetComponent<Engine::MeshFilter>()->mesh);
        return;
    }
    SceneObject& object = root_.GetScene().CreateObject("Ramp", &root_);
    object.GetTransform().SetLocalPosition(ramp.position);
    object.GetTransform().SetLocalRotation(Engine::LookRotation(launch));
    // The opposite arrangement to the finish ramp: the tagged body with the collider faces level
    // along the yaw, and only its parent carries the launch direction.
    SceneObject& body = SceneBits::MeshChild(object, "Wedge", wedge, TrackMaterials::RAMP);
    body.GetTransform().SetLocalRotation(flat);
    body.GetTransform().SetLocalScale(size);
    body.SetTag(ramp.tag);
    body.SetLayer(TrackLayers::ROAD);
    body.AddComponent<Engine::MeshCollider>().SetMesh(body.GetComponent<Engine::MeshFilter>()->mesh);
}

void PartObjectBuilder::Add(const Decoration& decoration) {
    SceneObject& box = SceneBits::BoxChild(root_, "Decoration", decoration.position, decoration.size,
                                           TrackMaterials::DECORATION, decoration.solid);
    box.GetTransform().SetLocalEulerAngles({0, decoration.yaw, 0});
    box.GetComponent<Engine::MeshRenderer>()->colorOverride = glm::vec4(decoration.colour, 1);
    // Decoration that is not solid keeps the layer it was created with.
    if (decoration.solid) {
        box.SetLayer(TrackLayers::OBSTACLE);
    }
}

void PartObjectBuilder::Add(const StartGates& gates) {
    SceneObject& object = OnRoad("StartGates", gates.percent);
    auto& controller = object.AddComponent<TrackObjects::StartGateController>();
    // A start controller is optional; without one the gate is still built, just not linked.
    if (auto* start = root_.GetComponent<StartPartController>()) {
        start->StartGates = &controller;
    }
    Engine::MeshData line = TrackMeshes::Box();
    for (glm::vec3& p : line.positions) {
        // Flattens the box and lifts it onto the road: heights from -0.5 to 0.5 become 0 to 0.05.
        p.y = (p.y + 0.5f) * 0.05f;
    }
    SceneObject& startLine = SceneBits::MeshChild(object, "StartLine", line, TrackMaterials::LINE);
    startLine.SetTag(TrackTags::NO_BATCH);
    controller.StartLineTransform = &startLine;
    SceneObject& label = root_.GetScene().CreateObject("RaceNumLabel", &object);
    // Just above the pillars, small enough that "Bonus Level" fits a portrait screen from the grid.
    label.GetTransform().SetLocalPosition({0, 6.9f, 0});
    auto& text = label.AddComponent<Engine::TextLabel>();
    text.size = 1.9f;
    controller.RaceNumLabel = &text;
    // Five rows give ten blocks. The pillars end at 6, so a taller gate would need the label above
    // moved up as well.
    for (SceneObject* block : Pillars(object, 5)) {
        controller.Blocks.push_back(block->GetComponent<Engine::Rigidbody>());
    }
}

void PartObjectBuilder::Add(const SideBorders& borders) {
    auto* start = root_.GetComponent<StartPartController>();
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? -1.0f : 1.0f;
        // Centred at half the length, so each wall runs from the part's origin to `length`. Its
        // height of 1.6 around 0.8 sets it on the ground.
        SceneObject& border = SceneBits::BoxChild(root_, i == 0 ? "BorderLeft" : "BorderRight",
                                                  {side * START_BORDER_X, 0.8f, borders.length * 0.5f},
                                                  {1.0f, 1.6f, borders.length}, TrackMaterials::WALL, true);
        border.SetTag(TrackTags::HARD_BLOCK);
        border.SetLayer(TrackLayers::OBSTACLE);
        if (start) {
            // Index 0 is the left border at -x and 1 the right one at +x.
            start->Borders[i] = &border;
        }
    }
}

// Extends the start backwards with a piece of road, kerbs and walls, and hands them to the start
// controller. Nothing here switches it on.
void PartObjectBuilder::Add(const RoadApron& apron) {
    // Inactive from the start: an apron no grid needs never reaches the physics world, so races
    // without one play as they always have.
    SceneObject& object = root_.GetScene().CreateObject("RoadApron", &root_);
    // Has to come before the colliders below are added, so that they are created under an inactive
    // parent.
    object.SetActive(false);
    // Covers z from -length to 0 and so ends where the start borders begin.
    object.GetTransform().SetLocalPosition({0, 0, -apron.length * 0.5f});
    // A unit-wide slab and kerbs, scaled across to the race's width with the start road.
    SceneObject& surface = root_.GetScene().CreateObject("Surface", &object);
    // The children below are measured in shares of this scale: 1 across is the whole road and 1
    // along is the whole apron. Height is not scaled.
    surface.GetTransform().SetLocalScale({MODEL_ROAD_WIDTH, 1, apron.length});
    SceneObject& slab =
        SceneBits::BoxChild(surface, "Slab", {0, -0.5f, 0}, glm::vec3(1), TrackMaterials::ROAD, true);
    slab.SetTag(TrackTags::ROAD);
    slab.SetLayer(TrackLayers::ROAD);
    constexpr float KERB = RoadKerbsController::KERB_SHARE;
    constexpr float KERB_HEIGHT = 0.22f;
    for (float side : {-1.0f, 1.0f}) {
        SceneObject& kerb =
            SceneBits::BoxChild(surface, "Kerb", {side * (0.5f - KERB * 0.5f), KERB_HEIGHT * 0.5f, 0},
                                {KERB, KERB_HEIGHT, 1}, TrackMaterials::KERB, false);
        kerb.SetTag(TrackTags::NO_BATCH);
    }
    // A sibling of the surface, not a child, so fitting the road's width does not stretch or shift
    // the walls.
    SceneObject& walls = root_.GetScene().CreateObject("Borders", &object);
    for (float side : {-1.0f, 1.0f}) {
        SceneObject& wall = SceneBits::BoxChild(walls, "Border", {side * START_BORDER_X, 0.8f, 0},
                                                {1.0f, 1.6f, apron.length}, TrackMaterials::WALL, true);
        wall.SetTag(TrackTags::HARD_BLOCK);
        wall.SetLayer(TrackLayers::OBSTACLE);
    }
    if (auto* start = root_.GetComponent<StartPartController>()) {
        start->Apron = &object;
        start->ApronSurface = &surface;
        start->ApronBorders = &walls;
    }
}

}  // namespace GamePlay::Track::Content
