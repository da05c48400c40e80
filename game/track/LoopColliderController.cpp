/*
 * Activates one of two loop colliders by road width: 18.9 selects the single one, exactly 19 the
 * multiplayer one.
 */
#include "game/track/LoopColliderController.h"

#include "engine/core/SceneObject.h"
#include "game/track/TrackManager.h"

namespace GamePlay::Track {

void LoopColliderController::Start() {
    TrackManager* track = TrackManager::Owning(GetSceneObject());
    // Without an owning track, both keep their configured state.
    if (!track) {
        return;
    }
    const bool wide = track->GetRoadSize() >= WIDE_ROAD_SIZE;
    if (ColliderSingle) {
        ColliderSingle->SetActive(!wide);
    }
    if (ColliderMultiplayer) {
        ColliderMultiplayer->SetActive(wide);
    }
}

}  // namespace GamePlay::Track
