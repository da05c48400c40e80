/*
 * Holds the recipes for the small objects placed on the track, and Make gathers them into one set
 * of templates. Each builder receives a root object and adds meshes, colliders, tags and
 * controllers to it or to its children. Tags and layers go on the object that carries the
 * collider, which is sometimes a child and not the root. Controllers that work on several pieces
 * are handed pointers to them during the build. Loose objects and coins also get a blob shadow,
 * which finds the road below by itself.
 */
#include "game/track/content/TrackPrefabs.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Collider.h"
#include "engine/scene/MeshFilter.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/ParticleEmitter.h"
#include "engine/scene/PathMeshComponent.h"
#include "engine/scene/Rigidbody.h"
#include "engine/scene/SplineMeshComponent.h"
#include "engine/scene/TextLabel.h"
#include "game/track/TrackPartColliderController.h"
#include "game/track/content/SceneBits.h"
#include "game/track/content/TrackLayers.h"
#include "game/track/content/TrackMaterials.h"
#include "game/track/content/TrackMeshes.h"
#include "game/track/objects/BlobShadow.h"
#include "game/track/objects/CheckpointController.h"
#include "game/track/objects/CoinSpin.h"
#include "game/track/objects/PerfectDriftZoneController.h"
#include "game/track/objects/PerfectDriftZoneStartTrigger.h"

namespace GamePlay::Track::Content {
namespace {

using Engine::SceneObject;

// Scales the coin's mesh and, through it, the trigger and the height the mesh stands at, so
// changing it resizes the whole coin.
constexpr float COIN_RADIUS = 1.1f;
// Height of the coin's centre above its trigger's, in coin radii.
constexpr float COIN_STAND = 0.8f;
// The pillars stand at this distance on both sides of the gate's middle, 16 units apart between
// centres.
constexpr float GATE_PILLAR_X = 8.0f;
constexpr int GATE_PILLAR_BLOCKS = 3;
// Edge length of a gate block. With three blocks a pillar is 3.6 units high, and the label's
// height is derived from that.
constexpr float GATE_BLOCK = 1.2f;
constexpr int OVERLAY_SLICES = 2;
// Below the shadows' draw order.
constexpr int ROAD_PAINT_ORDER = -200;
// Shadow footprints, world units: a little wider than the object, so the soft rim shows around it.
constexpr glm::vec2 CONE_SHADOW{1.9f, 1.9f};
// The block itself is scaled to 1.2 units across, so this leaves about half a unit of rim on each
// side.
constexpr glm::vec2 SIDE_BLOCK_SHADOW{2.2f, 2.2f};
constexpr glm::vec2 COIN_SHADOW{1.6f, 1.6f};

// The size is in world units whatever the root's scale, because BlobShadow divides it by the
// object's scale: on a cone scaled by 1.4, 1.9 becomes a local 1.36. The mask limits the ray to
// the road, so other objects in between do not catch the shadow. Both fields are read in
// LateUpdate and not in Awake, so setting them after AddComponent is soon enough.
void AddShadow(SceneObject& root, glm::vec2 size) {
    auto& shadow = root.AddComponent<TrackObjects::BlobShadow>();
    shadow.size = size;
    shadow.groundMask = TrackLayers::RoadMask();
}

void BuildCoin(SceneObject& root) {
    root.SetTag(TrackTags::COIN);
    root.SetLayer(TrackLayers::PICKUP);
    auto& trigger = root.AddComponent<Engine::SphereCollider>();
    trigger.SetTrigger(true);
    // A radius of 1.43, wider than the coin looks, so that a near miss still collects it.
    trigger.SetRadius(COIN_RADIUS * 1.3f);
    // One mesh for every coin, so that they draw together; it stands on the trigger's centre rather
    // than round it, which would sink half of it into the road.
    static const auto coinMesh = std::make_shared<Engine::MeshData>(TrackMeshes::Coin());
    SceneObject& mesh = root.GetScene().CreateObject("Mesh", &root);
    mesh.AddComponent<Engine::MeshFilter>().SetMesh(coinMesh);
    mesh.AddComponent<Engine::MeshRenderer>().material = TrackMaterials::Get(TrackMaterials::COIN);
    // Puts the mesh's centre 0.88 above the trigger's centre.
    mesh.GetTransform().SetLocalPosition({0, COIN_RADIUS * COIN_STAND, 0});
    mesh.GetTransform().SetLocalScale(glm::vec3(COIN_RADIUS));
    mesh.SetTag(TrackTags::NO_BATCH);
    // On the mesh child and not on the root: BlobShadow casts its ray again whenever the root's
    // transform changes, so a root turning every frame would cost a ray every frame.
    mesh.AddComponent<TrackObjects::CoinSpin>();
    AddShadow(root, COIN_SHADOW);
}

void BuildCone(SceneObject& root) {
    root.AddComponent<Engine::MeshFilter>().SetMesh(std::make_shared<Engine::MeshData>(TrackMeshes::Cone()));
    root.AddComponent<Engine::MeshRenderer>().material = TrackMaterials::Get(TrackMaterials::CONE);
    root.GetTransform().SetLocalScale({1.4f, 1.8f, 1.4f});
    auto& collider = root.AddComponent<Engine::BoxCollider>();
    collider.SetSize({0.8f, 1.0f, 0.8f});
    // Half the collider's height, which puts its base at the cone's origin, so the origin belongs
    // on the road.
    collider.SetCenter({0, 0.5f, 0});
    SceneBits::LooseBody(root, 0.6f, false);
    AddShadow(root, CONE_SHADOW);
}

void BuildSideBlock(SceneObject& root) {
    // Generated on the first call and copied for each block, so every block's filter has mesh data
    // of its own.
    static const Engine::MeshData box = TrackMeshes::Box();
    root.AddComponent<Engine::MeshFilter>().SetMesh(std::make_shared<Engine::MeshData>(box));
    root.AddComponent<Engine::MeshRenderer>().material = TrackMaterials::Get(TrackMaterials::BLOCK);
    root.GetTransform().SetLocalScale({1.2f, 0.9f, 1.2f});
    root.AddComponent<Engine::BoxCollider>();
    SceneBits::LooseBody(root, 2.0f, false);
    AddShadow(root, SIDE_BLOCK_SHADOW);
}

void BuildCheckpoint(SceneObject& root) {
    auto& gate = root.AddComponent<TrackObjects::CheckpointController>();
    SceneObject& label = root.GetScene().CreateObject("Label", &root);
    // Above the pillars: 1.2 * 3 + 2.5 = 6.1 units over the gate's origin.
    label.GetTransform().SetLocalPosition({0, GATE_BLOCK * GATE_PILLAR_BLOCKS + 2.5f, 0});
    auto& text = label.AddComponent<Engine::TextLabel>();
    text.text = "Checkpoint";
    text.size = 1.6f;
    gate.CheckpointLabel = &text;
    Engine::MeshData line = TrackMeshes::Box();
    for (glm::vec3& p : line.positions) {
        // Flattens the box into a thin slab lying on the ground: a height of -0.5 becomes 0 and
        // 0.5 becomes 0.05. The mesh is a local copy, so other boxes keep their shape.
        p.y = (p.y + 0.5f) * 0.05f;
    }
    SceneObject& lineObject = SceneBits::MeshChild(root, "Line", line, TrackMaterials::LINE);
    lineObject.SetTag(TrackTags::NO_BATCH);
    gate.LineTransform = &lineObject;
    SceneObject& trigger = root.GetScene().CreateObject("Trigger", &root);
    // Tag and layer sit on this child, so the gate's loose blocks do not count as the checkpoint.
    trigger.SetTag(TrackTags::CHECKPOINT);
    trigger.SetLayer(TrackLayers::PICKUP);
    auto& box = trigger.AddComponent<Engine::BoxCollider>();
    box.SetTrigger(true);
    // Reaches 20 units to each side, well past the pillars at 8, so driving around the gate still
    // counts. Centred at 5 with a height of 10, it starts at ground level.
    box.SetSize({40, 10, 2});
    box.SetCenter({0, 5, 0});
    gate.Trigger = &trigger;
    // Blocks are stored pillar by pillar, from the bottom up: entries 0 to 2 stand at x = -8 and 3
    // to 5 at x = 8, with centres at heights 0.6, 1.8 and 3.0.
    for (float side : {-1.0f, 1.0f}) {
        for (int k = 0; k < GATE_PILLAR_BLOCKS; ++k) {
            SceneObject& block =
                SceneBits::BoxChild(root, "Block", {side * GATE_PILLAR_X, GATE_BLOCK * (k + 0.5f), 0},
                                    glm::vec3(GATE_BLOCK), TrackMaterials::GATE, true);
            SceneBits::LooseBody(block, 1.5f, true);
            // The colour depends on the row alone, so both pillars match. It is an override on the
            // renderer, which leaves the shared gate material untouched.
            block.GetComponent<Engine::MeshRenderer>()->colorOverride = SceneBits::GateBlockColour(k);
            gate.Blocks.push_back(block.GetComponent<Engine::MeshRenderer>());
        }
    }
}

// Makes a painted layer with a profile but no source spline; the caller keeps the returned
// component so that it can be given its course later. The order of -200 compares with -100 for the
// blob shadows.
Engine::SplineMeshComponent& Overlay(SceneObject& root, const char* name, const char* material) {
    SceneObject& child = root.GetScene().CreateObject(name, &root);
    child.SetTag(TrackTags::NO_BATCH);
    child.AddComponent<Engine::MeshFilter>();
    auto& renderer = child.AddComponent<Engine::MeshRenderer>();
    renderer.material = TrackMaterials::Get(material);
    // Paint on the road: drawn before the shadows, so a car's shadow darkens it instead of hiding under it.
    renderer.sortingOrder = ROAD_PAINT_ORDER;
    auto& overlay = child.AddComponent<Engine::SplineMeshComponent>();
    overlay.extruder.channels.push_back({TrackMeshes::OverlayProfile(OVERLAY_SLICES), {1, 1}, 1});
    return overlay;
}

void BuildPerfectDriftZone(SceneObject& root) {
    auto& zone = root.AddComponent<TrackObjects::PerfectDriftZoneController>();
    SceneObject& trigger = root.GetScene().CreateObject("StartTrigger", &root);
    trigger.SetTag(TrackTags::PERFECT_DRIFT_ZONE);
    trigger.SetLayer(TrackLayers::PICKUP);
    // No size is set here, unlike the checkpoint's box; the zone's controller holds the pointer to
    // it.
    auto& box = trigger.AddComponent<Engine::BoxCollider>();
    box.SetTrigger(true);
    zone.StartTrigger = &box;
    // Zone and trigger refer to each other, so the zone has to be created first.
    trigger.AddComponent<TrackObjects::PerfectDriftZoneStartTrigger>().PerfectDriftZone = &zone;
    zone.DriftZone = &Overlay(root, "DriftZone", TrackMaterials::ZONE);
    zone.FillZone = &Overlay(root, "FillZone", TrackMaterials::ZONE_FILL);
    // Nearly opaque: the zone's texture makes it see-through toward its edges, and yellow thinned over
    // the grey road turns olive.
    zone.FillColorsGradient = {{0.0f, {1.0f, 0.92f, 0.35f, 0.95f}},
                               {0.6f, {1.0f, 0.62f, 0.2f, 0.95f}},
                               {1.0f, {1.0f, 0.32f, 0.25f, 0.95f}}};
}

// Source and width of the strip are left unset, so whoever places this template has to supply
// them, as the start part does for its own strip.
void BuildTrackCollider(SceneObject& root) {
    root.SetTag(TrackTags::ROAD);
    root.SetLayer(TrackLayers::ROAD);
    root.AddComponent<Engine::MeshFilter>();
    root.AddComponent<Engine::PathMeshComponent>();
    root.AddComponent<Engine::MeshCollider>();
    root.AddComponent<TrackPartColliderController>();
}

// The zone's effect is the first emitter and the other one its first child, so the zone can move
// the two bursts to the two road edges.
void BuildFireworks(SceneObject& root, int particles) {
    auto& left = root.AddComponent<Engine::ParticleEmitter>();
    SceneObject& other = root.GetScene().CreateObject("Right", &root);
    auto& right = other.AddComponent<Engine::ParticleEmitter>();
    for (Engine::ParticleEmitter* emitter : {&left, &right}) {
        emitter->loop = false;
        emitter->duration = 0.5f;
        // Particles per second over a burst of half a second: 80 gives about 40 particles for each
        // emitter, 30 about 15. With a lifetime of 1.3 the last ones are gone after about 1.8
        // seconds.
        emitter->emissionRate = static_cast<float>(particles);
        emitter->lifetime = 1.3f;
        emitter->size = 0.7f;
        emitter->endSizeScale = 0.4f;
        emitter->startSpeed = 16;
        emitter->spread = 0.9f;
        emitter->gravityModifier = 0.7f;
    }
    // Only the colours differ between the two bursts; the rest is set in the loop above to keep
    // them alike.
    left.startColor = {1.0f, 0.85f, 0.25f, 1};
    left.startColorAlt = {1.0f, 0.3f, 0.55f, 1};
    right.startColor = {0.35f, 0.85f, 1.0f, 1};
    right.startColorAlt = {0.6f, 1.0f, 0.4f, 1};
}

// The wall is 30 units wide and 2 high, and its centre at height 1 stands it on the root's origin.
// Tag and layer go on the wall child, since that is the object a car runs into. No loose body is
// added, in contrast to the cones and blocks.
void BuildRoadBlock(SceneObject& root) {
    SceneObject& wall =
        SceneBits::BoxChild(root, "Wall", {0, 1.0f, 0}, {30, 2, 1}, TrackMaterials::WALL, true);
    wall.SetTag(TrackTags::HARD_BLOCK);
    wall.SetLayer(TrackLayers::OBSTACLE);
}

// The cube keeps unit scale here. Scaling it later does not enlarge its shadow, which stays 1 by 1
// in world units until the shadow's own size is changed.
void BuildWallCube(SceneObject& root) {
    static const Engine::MeshData box = TrackMeshes::Box();
    root.AddComponent<Engine::MeshFilter>().SetMesh(std::make_shared<Engine::MeshData>(box));
    root.AddComponent<Engine::MeshRenderer>().material = TrackMaterials::Get(TrackMaterials::BLOCK);
    root.AddComponent<Engine::BoxCollider>();
    SceneBits::LooseBody(root, 1.0f, false);
    // Sized by the wall that stacks it.
    AddShadow(root, glm::vec2(1.0f));
}

}  // namespace

// Each call makes a separate set of templates, while the coin mesh is still shared between sets
// because it is static in its builder.
TrackPrefabs TrackPrefabs::Make() {
    TrackPrefabs p;
    p.Coin = Engine::MakeTemplate("Coin", BuildCoin);
    p.Cone = Engine::MakeTemplate("Cone", BuildCone);
    p.Checkpoint = Engine::MakeTemplate("Checkpoint", BuildCheckpoint);
    p.PerfectDriftZone = Engine::MakeTemplate("PerfectDriftZone", BuildPerfectDriftZone);
    p.TrackCollider = Engine::MakeTemplate("TrackCollider", BuildTrackCollider);
    // The builder takes a particle rate besides the root, so a lambda fixes that number for each
    // of the two variants.
    p.Fireworks = Engine::MakeTemplate("PZ_Fireworks", [](SceneObject& root) { BuildFireworks(root, 80); });
    p.LiteFireworks =
        Engine::MakeTemplate("PZ_LiteFireworks", [](SceneObject& root) { BuildFireworks(root, 30); });
    p.SideBlock = Engine::MakeTemplate("SideBlock", BuildSideBlock);
    p.RoadBlock = Engine::MakeTemplate("RoadBlock", BuildRoadBlock);
    p.WallCube = Engine::MakeTemplate("WallCube", BuildWallCube);
    return p;
}

}  // namespace GamePlay::Track::Content
