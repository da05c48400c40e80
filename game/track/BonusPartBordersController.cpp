/*
 * Fits the border blocks between the road edge and a fixed outer edge, keeping each on its own
 * side of x = 0.
 */
#include "game/track/BonusPartBordersController.h"

#include "engine/core/SceneObject.h"
#include "game/track/TrackManager.h"

namespace GamePlay::Track {

void BonusPartBordersController::Start() {
    TrackManager* track = TrackManager::Owning(GetSceneObject());
    if (!track || BorderBlocks.empty() || !BorderBlocks[0]) {
        return;
    }
    // Read before the loop, which overwrites this same block's scale.
    const float e = BorderBlocks[0]->GetTransform().LocalScale().x;
    const float w = track->GetRoadSize();
    // With e = 6 and w = 8, b is 2 and the centres lie at 5, covering 4 to 6.
    const float b = (2 * e - w) * 0.5f;
    for (const auto& block : BorderBlocks) {
        if (!block) {
            continue;
        }
        Engine::Transform& t = block->GetTransform();
        glm::vec3 position = t.Position();
        position.x = (w * 0.5f + b * 0.5f) * (position.x >= 0 ? 1.0f : -1.0f);
        t.SetPosition(position);
        glm::vec3 scale = t.LocalScale();
        scale.x = b;
        t.SetLocalScale(scale);
    }
}

}  // namespace GamePlay::Track
