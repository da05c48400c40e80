// The finish parts' objects of PartObjectBuilder: gate, trigger and guns of the platform finish; boost
// lanes, landing road and score row of the jump finish.
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Collider.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/ParticleEmitter.h"
#include "engine/scene/Rigidbody.h"
#include "engine/scene/TextLabel.h"
#include "game/track/FinishPartController.h"
#include "game/track/content/PartObjectBuilder.h"
#include "game/track/content/SceneBits.h"
#include "game/track/content/TrackLayers.h"
#include "game/track/content/TrackMaterials.h"
#include "game/track/content/TrackMeshes.h"
#include "game/track/objects/FinishFireworksController.h"
#include "game/track/objects/FinishGateController.h"
#include "game/track/objects/FinishTriggerController.h"

namespace GamePlay::Track::Content {
namespace {

using Engine::SceneObject;

// The jump finish's fixed layout: lanes 9 apart 11.3 into the ramp, a row of 16 score blocks from
// z = 101, the last one 1.5 times as long, a wall of 13 x 7 cubes at its near edge.
constexpr float LANE_SPACING = 9.0f;
constexpr float LANE_Z = 11.3f;
constexpr int SCORE_BLOCKS = 16;
constexpr float FIRST_BLOCK_Z = 101.0f;
constexpr float BLOCK_LENGTH = 25.0f;
constexpr int WALL_WIDTH = 13;
constexpr int WALL_HEIGHT = 7;
constexpr float WALL_CUBE = 2.0f;
constexpr int GUNS = 4;

const glm::vec4 LANE_COLOURS[3] = {{0.95f, 0.35f, 0.3f, 1}, {0.3f, 0.9f, 0.35f, 1}, {0.3f, 0.45f, 1.0f, 1}};

glm::vec4 ScaleColour(float t) {
    return {0.2f + 0.8f * t, 0.85f - 0.55f * t, 0.95f - 0.75f * t, 1};
}

void Guns(SceneObject& parent, float spread) {
    auto& fireworks = parent.AddComponent<TrackObjects::FinishFireworksController>();
    for (int i = 0; i < GUNS; ++i) {
        SceneObject& gun = parent.GetScene().CreateObject("Gun", &parent);
        gun.GetTransform().SetLocalPosition({spread * (static_cast<float>(i) / (GUNS - 1) - 0.5f), 0.5f, 0});
        auto& emitter = gun.AddComponent<Engine::ParticleEmitter>();
        // Each gun fires a fountain of mixed sparks for a second and a half.
        emitter.loop = false;
        emitter.duration = 1.5f;
        emitter.emissionRate = 110;
        emitter.lifetime = 1.6f;
        emitter.size = 0.8f;
        emitter.endSizeScale = 0.35f;
        emitter.startSpeed = 22;
        emitter.spread = 0.45f;
        emitter.gravityModifier = 0.55f;
        emitter.startColor = LANE_COLOURS[i % 3];
        emitter.startColorAlt = {1.0f, 0.92f, 0.4f, 1};
        fireworks.f_guns.push_back(&gun);
    }
}

}  // namespace

void PartObjectBuilder::Add(const FinishLine& line) {
    SceneObject& gate = OnRoad("FinishGate", line.percent);
    auto& controller = gate.AddComponent<TrackObjects::FinishGateController>();
    Engine::MeshData stripe = TrackMeshes::Box();
    for (glm::vec3& p : stripe.positions) {
        p.y = (p.y + 0.5f) * 0.05f;
    }
    SceneObject& finishLine = SceneBits::MeshChild(gate, "FinishLine", stripe, TrackMaterials::FINISH_LINE);
    finishLine.SetTag(TrackTags::NO_BATCH);
    finishLine.GetTransform().SetLocalScale({MODEL_ROAD_WIDTH, 1, 1.5f});
    controller.FinishLineTransform = &finishLine;
    for (SceneObject* block : Pillars(gate, 5)) {
        controller.Blocks.push_back(block->GetComponent<Engine::Rigidbody>());
    }
    SceneObject& guns = root_.GetScene().CreateObject("FinishFireworks", &gate);
    Guns(guns, 30.0f);
    SceneObject& trigger = root_.GetScene().CreateObject("FinishTrigger", &gate);
    trigger.SetTag(TrackTags::FINISH);
    trigger.SetLayer(TrackLayers::FINISH);
    auto& box = trigger.AddComponent<Engine::BoxCollider>();
    box.isTrigger = true;
    box.size = {60, 12, 2};
    box.center = {0, 6, 0};
    trigger.AddComponent<TrackObjects::FinishTriggerController>().Fireworks =
        guns.GetComponent<TrackObjects::FinishFireworksController>();
}

void PartObjectBuilder::Add(const BoostRamp& ramp) {
    SceneObject& object = root_.GetScene().CreateObject("BoostRamp", &root_);
    object.GetTransform().SetLocalPosition(ramp.position);
    object.SetTag(TrackTags::FINISH_BOOST);
    object.SetLayer(TrackLayers::PICKUP);
    auto& trigger = object.AddComponent<Engine::BoxCollider>();
    trigger.isTrigger = true;
    trigger.size = {LANE_SPACING * 3, 10, 4};
    trigger.center = {0, 5, LANE_Z};
    for (int lane = 0; lane < 3; ++lane) {
        SceneObject& marker = SceneBits::BoxChild(
            object, "x" + std::to_string(lane + 1), {LANE_SPACING * (lane - 1), -0.05f, LANE_Z},
            {LANE_SPACING - 0.5f, 0.2f, 8}, TrackMaterials::SCALE_BLOCK, false);
        marker.GetComponent<Engine::MeshRenderer>()->colorOverride = LANE_COLOURS[lane];
        marker.SetTag(TrackTags::NO_BATCH);
    }
}

void PartObjectBuilder::Add(const FinishRoad& road) {
    const glm::vec3 middle = (road.from + road.to) * 0.5f;
    const float length = glm::length(road.to - road.from);
    SceneObject& slab = SceneBits::BoxChild(root_, "FinishRoad", middle - glm::vec3(0, 0.5f, 0),
                                            {road.width, 1, length}, TrackMaterials::ROAD, true);
    slab.GetTransform().SetLocalRotation(Engine::LookRotation(road.to - road.from));
    slab.SetTag(TrackTags::FINISH_ROAD);
    slab.SetLayer(TrackLayers::ROAD);
}

void PartObjectBuilder::Add(const FinishScale& scale) {
    SceneObject& object = root_.GetScene().CreateObject("FinishScale", &root_);
    object.GetTransform().SetLocalPosition(scale.position);
    const float lastLength = BLOCK_LENGTH * 1.5f;
    const float platformLength = lastLength + BLOCK_LENGTH * (SCORE_BLOCKS - 1) + 1;
    SceneObject& platform =
        SceneBits::BoxChild(object, "Platform", {0, -0.5f, platformLength * 0.5f + FIRST_BLOCK_Z},
                            {30, 1, platformLength}, TrackMaterials::PLATFORM, true);
    platform.SetTag(TrackTags::FINISH_ROAD);
    platform.SetLayer(TrackLayers::ROAD);
    SceneObject& borders = root_.GetScene().CreateObject("SideBorders", &object);
    const float bordersLength = platformLength + 89.7f;
    borders.GetTransform().SetLocalPosition({0, 0, platformLength * 0.5f + FIRST_BLOCK_Z - 44.85f});
    borders.GetTransform().SetLocalScale({1, 1, bordersLength});
    for (float side : {-1.0f, 1.0f}) {
        SceneObject& wall = SceneBits::BoxChild(borders, "Border", {side * 15.5f, 1, 0}, {1, 2, 1},
                                                TrackMaterials::WALL, true);
        wall.SetTag(TrackTags::HARD_BLOCK);
        wall.SetLayer(TrackLayers::OBSTACLE);
    }
    for (int id = 0; id < SCORE_BLOCKS; ++id) {
        const bool last = id == SCORE_BLOCKS - 1;
        const float length = last ? lastLength : BLOCK_LENGTH;
        const int reward = last ? 5000 : 200 * (id + 1);
        const float z = length * 0.5f + FIRST_BLOCK_Z + BLOCK_LENGTH * id;
        SceneObject& block = root_.GetScene().CreateObject("ScaleBlock", &object);
        block.GetTransform().SetLocalPosition({0, 0, z});
        block.SetTag(TrackTags::SCALE_BLOCK);
        block.SetLayer(TrackLayers::PICKUP);
        auto& trigger = block.AddComponent<Engine::BoxCollider>();
        trigger.isTrigger = true;
        trigger.size = {27, 50, length - 5};
        SceneObject& slab = SceneBits::BoxChild(block, "Block", {0, 0.05f, 0}, {27, 0.1f, length - 1},
                                                TrackMaterials::SCALE_BLOCK, false);
        slab.GetComponent<Engine::MeshRenderer>()->colorOverride =
            ScaleColour(static_cast<float>(id) / SCORE_BLOCKS);
        slab.SetTag(TrackTags::NO_BATCH);
        SceneObject& label = root_.GetScene().CreateObject("RewardLabel", &block);
        label.GetTransform().SetLocalPosition({0, 0.3f, 0});
        label.AddComponent<Engine::TextLabel>().text = std::to_string(reward);
    }
    SceneObject& wall = root_.GetScene().CreateObject("BonusWall", &object);
    wall.GetTransform().SetLocalPosition({0, 0, FIRST_BLOCK_Z + BLOCK_LENGTH * (SCORE_BLOCKS - 1)});
    for (int i = 0; i < WALL_WIDTH * WALL_HEIGHT; ++i) {
        SceneObject& cube = root_.GetScene().Instantiate(prefabs_.WallCube, &wall);
        const int column = i % WALL_WIDTH, row = i / WALL_WIDTH;
        cube.GetTransform().SetLocalPosition(
            {WALL_CUBE * (column - WALL_WIDTH / 2), WALL_CUBE * row + WALL_CUBE * 0.5f, 0});
        cube.GetTransform().SetLocalScale({WALL_CUBE, WALL_CUBE, WALL_CUBE * 0.5f});
    }
    SceneObject& rewardLabel = root_.GetScene().CreateObject("RewardLabel", &wall);
    rewardLabel.GetTransform().SetLocalPosition({0, WALL_CUBE * WALL_HEIGHT + 2, 0});
    rewardLabel.AddComponent<Engine::TextLabel>().text = "5000";

    // The slanted walls at the entry, placed for the race's width by the finish controller.
    auto* finish = root_.GetComponent<FinishPartController>();
    for (int i = 0; i < 2; ++i) {
        SceneObject& border = SceneBits::BoxChild(root_, i == 0 ? "RightBorderBlock" : "LeftBorderBlock",
                                                  {i == 0 ? 12.0f : -12.0f, 0.5f, 5}, {0.8f, 1, 11.8f},
                                                  TrackMaterials::WALL, true);
        border.SetTag(TrackTags::HARD_BLOCK);
        border.SetLayer(TrackLayers::OBSTACLE);
        if (finish) {
            (i == 0 ? finish->RightBorderBlock : finish->LeftBorderBlock) = &border;
        }
    }
}

void PartObjectBuilder::Add(const JumpFirework& firework) {
    SceneObject& object = root_.GetScene().CreateObject("JumpFirework", &root_);
    object.GetTransform().SetLocalPosition(firework.position);
    object.SetLayer(TrackLayers::PICKUP);
    auto& trigger = object.AddComponent<Engine::BoxCollider>();
    trigger.isTrigger = true;
    trigger.size = {30, 10, 2};
    auto& emitter = object.AddComponent<Engine::ParticleEmitter>();
    emitter.loop = false;
    emitter.emissionRate = 80;
    emitter.startSpeed = 16;
}

}  // namespace GamePlay::Track::Content
