/*
 * Starts the full fireworks show on the first call and ignores later ones, even when that call
 * found no fireworks.
 */
#include "game/track/objects/FinishTriggerController.h"

#include "game/track/objects/FinishFireworksController.h"

namespace GamePlay::TrackObjects {

void FinishTriggerController::OnFinish() {
    if (!isActive) {
        return;
    }
    isActive = false;
    if (FinishFireworksController* fireworks = Fireworks.Get()) {
        fireworks->ShootAll();
    }
}

}  // namespace GamePlay::TrackObjects
