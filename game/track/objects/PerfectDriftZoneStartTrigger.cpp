/*
 * Turns off the BoxCollider on its own object whichever collider comes in; an object without one
 * is left as it is.
 */
#include "game/track/objects/PerfectDriftZoneStartTrigger.h"

#include "engine/scene/Collider.h"
#include "game/track/objects/PerfectDriftZoneController.h"

namespace GamePlay::TrackObjects {

void PerfectDriftZoneStartTrigger::OnTriggerEnter(Engine::Collider&) {
    if (auto* box = GetComponent<Engine::BoxCollider>()) {
        box->SetEnabled(false);
    }
}

}  // namespace GamePlay::TrackObjects
