/*
 * Walks the road spline once at start and instantiates blocks in pairs, one for each road edge, as
 * children of this object. The road width comes from a TrackManager among the ancestors, so the
 * object must already hang below the track when Start runs; without one, or without a spline, no
 * block is made.
 */
#include "game/track/SideDynamicBlocksController.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/SplineComponent.h"
#include "game/track/TrackManager.h"

namespace GamePlay::Track {
namespace {

constexpr float EDGE_INSET = 0.6f;
constexpr float BLOCK_LIFT = 0.46f;

std::string FormatPosition(const glm::vec3& p) {
    char text[96];
    std::snprintf(text, sizeof(text), "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
    return text;
}

}  // namespace

void SideDynamicBlocksController::CreateSideBlocks() {
    const Engine::SplineComponent* spline = RoadSpline.Get();
    TrackManager* track = TrackManager::Owning(GetSceneObject());
    if (!spline || !track) {
        return;
    }
    const float length = static_cast<float>(spline->Length());
    if (length <= 0) {
        return;
    }
    const int n = static_cast<int>(std::floor(length / blocksDeltaDistance));
    const float w = track->GetRoadSize();
    for (int i = 0; i < 2 * n; ++i) {
        Engine::SceneObject& block = GetScene().Instantiate(BlockPrefab, &GetSceneObject());
        // Both blocks of a pair share k: i = 0, 1 give 1 and i = 2, 3 give 2. A length of 35 makes
        // n = 3, with pairs at 10, 20 and 30.
        const int k = (i + 2) / 2;
        const Engine::SplineSample sample =
            spline->Evaluate(blocksDeltaDistance * static_cast<float>(k) / length);
        const float side = i % 2 == 0 ? 1.0f : -1.0f;
        const glm::vec3 position =
            sample.position + sample.right * (w * 0.5f - EDGE_INSET) * side + glm::vec3(0, BLOCK_LIFT, 0);
        block.GetTransform().SetPosition(position);
        block.GetTransform().LookAt(position + sample.direction, sample.normal);
        Engine::Log::Write("pos = " + FormatPosition(position));
    }
}

}  // namespace GamePlay::Track
