/*
 * Lays the landing row out from a few constants and then tracks which block was entered last.
 * BuildRow places the blocks first, because the wall, the platform and the borders are sized from
 * the last block's position and length. Each block reports its entry here, and
 * CleanBonusWallBlocks later uses the remembered id to decide about the wall.
 */
#include "game/track/objects/FinishScaleController.h"

#include <glm/common.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Collider.h"
#include "game/track/objects/FinishBonusWall.h"
#include "game/track/objects/FinishScaleBlockController.h"

namespace GamePlay::TrackObjects {
namespace {

// The platform starts this far in front of the first block's near edge.
constexpr float PLATFORM_START = 91.0f + 10.0f;
// The borders reach back from the platform to the boost lanes.
constexpr float BORDERS_EXTRA = 89.7f;

// Colliders take their object's scale when their shape is built; a resized object rebuilds them.
void Resize(Engine::SceneObject& object, const glm::vec3& position, const glm::vec3& scale) {
    object.GetTransform().SetLocalPosition(position);
    object.GetTransform().SetLocalScale(scale);
    for (Engine::Collider* collider : object.GetComponentsInChildren<Engine::Collider>(true)) {
        collider->MarkShapeChanged();
    }
}

}  // namespace

void FinishScaleController::BuildRow() {
    // 3000 / 200 + 1 gives 16 blocks: fifteen regular steps and the extra one at the end.
    blocksCount = maxReward / deltaReward + 1;
    float lastZ = 0;
    float lastLength = deltaScalePos;
    for (int blockId = 0; blockId < blocksCount; ++blockId) {
        const bool last = blockId == blocksCount - 1;
        Engine::SceneObject& object = GetScene().Instantiate(ScaleBlockPrefab, &GetSceneObject());
        const glm::vec4 col = EvaluateGradient(static_cast<float>(blockId) / static_cast<float>(blocksCount));
        // The last block is 37.5 long, the others 25.
        const float length = last ? deltaScalePos * 1.5f : deltaScalePos;
        // Ids 0 to 14 pay 200 to 3000 in steps of 200; id 15 pays 5000.
        const int reward = last ? extraReward + maxReward : deltaReward * (blockId + 1);
        // Half the block's own length is added because z is its centre. The first sits at 113.5
        // and the last at 494.75, so the longer last block still begins where its neighbour ends.
        const float z = length * 0.5f + startScalePos + deltaScalePos * static_cast<float>(blockId);
        if (auto* block = object.GetComponent<FinishScaleBlockController>()) {
            block->Init(blockId, reward, {0, 0, z}, col, length, [this](int id) { OnScaleBlockEnter(id); });
        }
        lastZ = z;
        lastLength = length;
    }
    if (FinishBonusWall* wall = BonusWall.Get()) {
        // Placed at the last block's near edge, 494.75 - 18.75 = 476.
        wall->Create({0, 0, lastZ - lastLength * 0.5f}, lastLength, extraReward + maxReward, glm::vec4(1));
    }
    // 37.5 + 25 * 15 + 1 = 413.5, one unit more than the blocks cover together.
    const float platformLength = lastLength + deltaScalePos * static_cast<float>(blocksCount - 1) + 1;
    if (Engine::SceneObject* platform = Platform.Get()) {
        Resize(*platform, {0, -0.5f, platformLength * 0.5f + PLATFORM_START}, {30, 1, platformLength});
    }
    if (Engine::SceneObject* borders = SideBorders.Get()) {
        // 44.85 is half of BORDERS_EXTRA: moving the centre back by it puts all the extra length
        // on the ramp side and keeps the far end level with the platform's.
        Resize(*borders, {0, -0.5f, platformLength * 0.5f + PLATFORM_START - 44.85f},
               {1, 1, platformLength + BORDERS_EXTRA});
    }
}

void FinishScaleController::OnScaleBlockEnter(int id) {
    currentScaleBlock = id;
    if (id == blocksCount - 1) {
        if (FinishBonusWall* wall = BonusWall.Get()) {
            wall->HideLabel();
        }
    }
}

void FinishScaleController::CleanBonusWallBlocks() {
    if (currentScaleBlock != blocksCount - 1) {
        return;
    }
    if (FinishBonusWall* wall = BonusWall.Get()) {
        wall->BlocksExplode();
    }
}

glm::vec4 FinishScaleController::EvaluateGradient(float t) const {
    if (ScaleGradient.empty()) {
        return glm::vec4(1);
    }
    if (t <= ScaleGradient.front().time) {
        return ScaleGradient.front().color;
    }
    // Reaching key i means t is past key i - 1, so the first key at or beyond t closes the
    // segment. With keys at 0 and 0.5, block id 4 of 16 has t = 0.25 and gets an even mix.
    for (size_t i = 1; i < ScaleGradient.size(); ++i) {
        const ColorKey& a = ScaleGradient[i - 1];
        const ColorKey& b = ScaleGradient[i];
        if (t <= b.time) {
            const float span = b.time - a.time;
            return span > 0 ? glm::mix(a.color, b.color, (t - a.time) / span) : b.color;
        }
    }
    return ScaleGradient.back().color;
}

}  // namespace GamePlay::TrackObjects
