/*
 * Sets the finish line's x scale to the road size at start, then leaves a routine to wait out the
 * delay and turn each block that still exists from kinematic to simulated.
 */
#include "game/track/objects/FinishGateController.h"

#include "engine/core/SceneObject.h"
#include "engine/scene/Rigidbody.h"
#include "game/track/TrackManager.h"

namespace GamePlay::TrackObjects {

void FinishGateController::Start() {
    Track::TrackManager* track = Track::TrackManager::Owning(GetSceneObject());
    if (FinishLineTransform && track) {
        // Only x takes the road size; y and z are overwritten with 1.
        FinishLineTransform->GetTransform().SetLocalScale(glm::vec3(track->GetRoadSize(), 1, 1));
    }
    StartRoutine(MakeBlocksNotKinematic());
}

Engine::Routine FinishGateController::MakeBlocksNotKinematic() {
    co_await Engine::Wait(BLOCKS_RELEASE_DELAY);
    for (const auto& block : Blocks) {
        if (block) {
            block->SetKinematic(false);
        }
    }
}

}  // namespace GamePlay::TrackObjects
