#include "game/track/objects/GateBarierController.h"

#include "engine/core/SceneObject.h"
#include "engine/scene/Collider.h"

namespace GamePlay::TrackObjects {

void GateBarierController::Start() {
    if (RoadBlock) {
        RoadBlock->SetActive(false);
    }
}

void GateBarierController::OnTriggerExit(Engine::Collider& other) {
    if (GetTransform().Position().z >= other.GetTransform().Position().z) {
        return;
    }
    if (auto* trigger = GetComponent<Engine::BoxCollider>()) {
        trigger->SetEnabled(false);
    }
    StartRoutine(ActivateBarier());
}

Engine::Routine GateBarierController::ActivateBarier() {
    co_await Engine::Wait(CLOSE_DELAY);
    // The road block may live below the gate; show it before the gate (and with it the routine) goes dark.
    if (RoadBlock) {
        RoadBlock->SetActive(true);
    }
    GetSceneObject().SetActive(false);
}

}  // namespace GamePlay::TrackObjects
