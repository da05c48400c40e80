// The finish parts' objects of PartObjectBuilder: gate, trigger and guns of the platform finish; boost
// lanes, landing road and score row of the jump finish.
#include <iterator>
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
#include "game/track/objects/FinishBonusWall.h"
#include "game/track/objects/FinishBoostBlock.h"
#include "game/track/objects/FinishBoostRamp.h"
#include "game/track/objects/FinishFireworksController.h"
#include "game/track/objects/FinishGateController.h"
#include "game/track/objects/FinishScaleBlockController.h"
#include "game/track/objects/FinishScaleController.h"
#include "game/track/objects/FinishTriggerController.h"

namespace GamePlay::Track::Content {
namespace {

using Engine::SceneObject;

// Lanes of the jump finish are 9 apart; the bonus wall is 7 cubes of 2 high.
constexpr float LANE_SPACING = 9.0f;
constexpr int WALL_HEIGHT = 7;
constexpr float WALL_CUBE = 2.0f;
// The side borders' centres: their inner faces run flush with the 27-wide boost road, ramp and score
// blocks, so nothing beside the road can catch or drop a car.
constexpr float SIDE_BORDER_X = 14.0f;
// Depth of the boost trigger across the lanes; the opponents' finish line has the same box.
constexpr float BOOST_TRIGGER_DEPTH = 4.0f;
constexpr float FINISH_LINE_DEPTH = 3.2f;

const glm::vec4 LANE_COLOURS[3] = {{0.95f, 0.35f, 0.3f, 1}, {0.3f, 0.9f, 0.35f, 1}, {0.3f, 0.45f, 1.0f, 1}};
// Where the finish's firework shells burst, from the finish gate: across, up, ahead; in the order they go.
constexpr glm::vec3 SHELLS[] = {{-18, 12, 90}, {16, 16, 110}, {-4, 20, 135}, {22, 10, 75}, {2, 14, 100}};

// Shells burst high over the platform beyond the finish line, far enough ahead that the camera sees
// whole bursts and never flies through one.
void Guns(SceneObject& parent) {
    auto& fireworks = parent.AddComponent<TrackObjects::FinishFireworksController>();
    for (size_t i = 0; i < std::size(SHELLS); ++i) {
        SceneObject& gun = parent.GetScene().CreateObject("Gun", &parent);
        gun.GetTransform().SetLocalPosition(SHELLS[i]);
        auto& emitter = gun.AddComponent<Engine::ParticleEmitter>();
        // Fast sparks that shrink, so they draw as streaks with long trails, slowly falling as they fade.
        emitter.loop = false;
        emitter.allDirections = true;
        emitter.lifetime = 1.5f;
        emitter.size = 0.5f;
        emitter.endSizeScale = 0.3f;
        emitter.trailSeconds = 0.2f;
        emitter.startSpeed = 14;
        emitter.shapeRadius = 0.4f;
        emitter.gravityModifier = 0.3f;
        emitter.startColor = LANE_COLOURS[i % 3];
        emitter.startColorAlt = {1.0f, 0.92f, 0.4f, 1};
        fireworks.f_guns.push_back(&gun);
    }
}

// The lane marker of multiplier `scale`: a coloured slab with its "x" label.
Engine::TemplateRef BoostMarker(int scale) {
    return Engine::MakeTemplate("BoostBlock", [scale](SceneObject& root) {
        root.AddComponent<TrackObjects::FinishBoostBlock>().boostScale = scale;
        SceneObject& slab = SceneBits::BoxChild(root, "Slab", glm::vec3(0), {LANE_SPACING - 0.5f, 0.2f, 8},
                                                TrackMaterials::SCALE_BLOCK, false);
        slab.GetComponent<Engine::MeshRenderer>()->colorOverride = LANE_COLOURS[scale - 1];
        slab.SetTag(TrackTags::NO_BATCH);
        SceneObject& label = root.GetScene().CreateObject("Label", &root);
        label.GetTransform().SetLocalPosition({0, 0.3f, 0});
        label.GetTransform().SetLocalEulerAngles({90, 0, 0});
        auto& text = label.AddComponent<Engine::TextLabel>();
        text.text = "x" + std::to_string(scale);
        text.size = 5;
    });
}

// A score block: "scale_block" trigger on the root, slab, reward label and fireworks.
Engine::TemplateRef ScaleBlock() {
    return Engine::MakeTemplate("ScaleBlock", [](SceneObject& root) {
        root.SetTag(TrackTags::SCALE_BLOCK);
        root.SetLayer(TrackLayers::PICKUP);
        root.AddComponent<Engine::BoxCollider>().SetTrigger(true);
        auto& block = root.AddComponent<TrackObjects::FinishScaleBlockController>();
        SceneObject& slab = SceneBits::BoxChild(root, "Block", {0, 0.05f, 0}, glm::vec3(1),
                                                TrackMaterials::SCALE_BLOCK, false);
        slab.SetTag(TrackTags::NO_BATCH);
        block.Block = slab.GetComponent<Engine::MeshRenderer>();
        SceneObject& label = root.GetScene().CreateObject("RewardLabel", &root);
        label.GetTransform().SetLocalPosition({0, 0.3f, 0});
        label.GetTransform().SetLocalEulerAngles({90, 0, 0});
        auto& text = label.AddComponent<Engine::TextLabel>();
        text.size = 4;
        block.RewardLabel = &text;
        SceneObject& fireworks = root.GetScene().CreateObject("Fireworks", &root);
        auto& emitter = fireworks.AddComponent<Engine::ParticleEmitter>();
        emitter.loop = false;
        emitter.emissionRate = 60;
        emitter.startSpeed = 14;
        emitter.gravityModifier = 0.5f;
        block.Fireworks = &emitter;
    });
}

// Opponents never take the boost, so they finish on a line of their own where the player's boost
// trigger lies: their place is recorded, fairly against the player's, and they coast out as on the
// platform finish rather than drive on without a boost.
void OpponentFinishLine(SceneObject& ramp) {
    SceneObject& line = ramp.GetScene().CreateObject("OpponentFinishLine", &ramp);
    line.SetTag(TrackTags::FINISH);
    line.SetLayer(TrackLayers::OPPONENT_FINISH);
    auto& box = line.AddComponent<Engine::BoxCollider>();
    box.SetTrigger(true);
    box.SetSize({LANE_SPACING * 3, 10, BOOST_TRIGGER_DEPTH});
    box.SetCenter({0, 5, TrackObjects::FinishBoostRamp::LANE_Z});
}

}  // namespace

void PartObjectBuilder::Add(const FinishLine& line) {
    SceneObject& gate = OnRoad("FinishGate", line.percent);
    auto& controller = gate.AddComponent<TrackObjects::FinishGateController>();
    // The gate scales the line to the road's width and one unit deep; the mesh itself is deep enough
    // for two rows of checks to read from the race camera.
    Engine::MeshData stripe = TrackMeshes::Box();
    for (glm::vec3& p : stripe.positions) {
        p.y = (p.y + 0.5f) * 0.05f;
        p.z *= FINISH_LINE_DEPTH;
    }
    SceneObject& finishLine = SceneBits::MeshChild(gate, "FinishLine", stripe, TrackMaterials::FINISH_LINE);
    finishLine.SetTag(TrackTags::NO_BATCH);
    finishLine.GetTransform().SetLocalScale({MODEL_ROAD_WIDTH, 1, 1.5f});
    controller.FinishLineTransform = &finishLine;
    for (SceneObject* block : Pillars(gate, 5)) {
        controller.Blocks.push_back(block->GetComponent<Engine::Rigidbody>());
    }
    SceneObject& guns = root_.GetScene().CreateObject("FinishFireworks", &gate);
    Guns(guns);
    SceneObject& trigger = root_.GetScene().CreateObject("FinishTrigger", &gate);
    trigger.SetTag(TrackTags::FINISH);
    trigger.SetLayer(TrackLayers::FINISH);
    auto& box = trigger.AddComponent<Engine::BoxCollider>();
    box.SetTrigger(true);
    box.SetSize({60, 12, 2});
    box.SetCenter({0, 6, 0});
    trigger.AddComponent<TrackObjects::FinishTriggerController>().Fireworks =
        guns.GetComponent<TrackObjects::FinishFireworksController>();
}

void PartObjectBuilder::Add(const BoostRamp& ramp) {
    SceneObject& object = root_.GetScene().CreateObject("BoostRamp", &root_);
    object.GetTransform().SetLocalPosition(ramp.position);
    object.SetTag(TrackTags::FINISH_BOOST);
    object.SetLayer(TrackLayers::PICKUP);
    auto& trigger = object.AddComponent<Engine::BoxCollider>();
    trigger.SetTrigger(true);
    trigger.SetSize({LANE_SPACING * 3, 10, BOOST_TRIGGER_DEPTH});
    trigger.SetCenter({0, 5, TrackObjects::FinishBoostRamp::LANE_Z});
    auto& lanes = object.AddComponent<TrackObjects::FinishBoostRamp>();
    lanes.deltaX = LANE_SPACING;
    for (int k = 0; k < 3; ++k) {
        lanes.BoostBlockPrefabs[k] = BoostMarker(k + 1);
    }
    OpponentFinishLine(object);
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
    auto& controller = object.AddComponent<TrackObjects::FinishScaleController>();
    controller.ScaleBlockPrefab = ScaleBlock();
    controller.ScaleGradient = {{0, {0.2f, 0.85f, 0.95f, 1}}, {1, {1.0f, 0.3f, 0.2f, 1}}};
    // Sized by the controller before the first frame.
    SceneObject& platform =
        SceneBits::BoxChild(object, "Platform", {0, -0.5f, 0}, glm::vec3(1), TrackMaterials::PLATFORM, true);
    platform.SetTag(TrackTags::FINISH_ROAD);
    platform.SetLayer(TrackLayers::ROAD);
    controller.Platform = &platform;
    SceneObject& borders = root_.GetScene().CreateObject("SideBorders", &object);
    for (float side : {-1.0f, 1.0f}) {
        // Plain walls: the finished car is not driven any more, so it must not get a hard block's kick.
        SceneObject& wall = SceneBits::BoxChild(borders, "Border", {side * SIDE_BORDER_X, 1, 0}, {1, 3, 1},
                                                TrackMaterials::WALL, true);
        wall.SetLayer(TrackLayers::OBSTACLE);
    }
    controller.SideBorders = &borders;
    SceneObject& wall = root_.GetScene().CreateObject("BonusWall", &object);
    auto& bonusWall = wall.AddComponent<TrackObjects::FinishBonusWall>();
    bonusWall.BlockPrefab = prefabs_.WallCube;
    SceneObject& border =
        SceneBits::BoxChild(wall, "Border", glm::vec3(0), {30, 0.8f, 1}, TrackMaterials::WALL, true);
    border.SetLayer(TrackLayers::OBSTACLE);
    bonusWall.BorderTransform = &border;
    SceneObject& rewardLabel = root_.GetScene().CreateObject("RewardLabel", &wall);
    rewardLabel.GetTransform().SetLocalPosition({0, WALL_CUBE * WALL_HEIGHT + 2, 0});
    auto& text = rewardLabel.AddComponent<Engine::TextLabel>();
    text.text = std::to_string(TrackObjects::FinishScaleController::extraReward +
                               TrackObjects::FinishScaleController::maxReward);
    text.size = 4;
    bonusWall.RewardLabel = &rewardLabel;
    controller.BonusWall = &bonusWall;
    if (auto* finish = root_.GetComponent<FinishPartController>()) {
        finish->FinishScale = &controller;
    }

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
    trigger.SetTrigger(true);
    trigger.SetSize({30, 10, 2});
    auto& emitter = object.AddComponent<Engine::ParticleEmitter>();
    emitter.loop = false;
    emitter.emissionRate = 80;
    emitter.startSpeed = 16;
}

}  // namespace GamePlay::Track::Content
