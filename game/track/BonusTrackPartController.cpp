/*
 * Rebuilds the platform's spline in Start; a handle with no spline behind it is skipped.
 */
#include "game/track/BonusTrackPartController.h"

#include "engine/scene/SplineComponent.h"

namespace GamePlay::Track {

void BonusTrackPartController::Start() {
    if (Engine::SplineComponent* spline = PlatformShapeSpline.Get()) {
        spline->Rebuild();
    }
}

}  // namespace GamePlay::Track
