/*
 * Counts hits and logs a message when the count equals objectsCount; later hits only raise the
 * count.
 */
#include "game/track/objects/FinishDestroyObjectsController.h"

#include "engine/core/Log.h"

namespace GamePlay::TrackObjects {

void FinishDestroyObjectsController::OnHitObject() {
    hitObjectsCount += 1;
    if (hitObjectsCount == objectsCount) {
        Engine::Log::Write("Perfect! All objects destroyed");
    }
}

}  // namespace GamePlay::TrackObjects
