/*
 * Remembers the pose the object starts in and judges later hits against it. A hard contact reports
 * through the callback and retires the object, while IsHit only looks and leaves isActive alone.
 */
#include "game/track/objects/FinishHitObjectController.h"

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/scene/PhysicsScene.h"

namespace GamePlay::TrackObjects {

void FinishHitObjectController::Start() {
    defaultPos = GetTransform().Position();
    defaultUp = GetTransform().Up();
}

void FinishHitObjectController::OnContactEnter(const Engine::ContactInfo& contact) {
    if (!isActive) {
        return;
    }
    if (contact.impulse > HIT_IMPULSE &&
        glm::distance(GetTransform().Position(), defaultPos) > MOVED_DISTANCE) {
        // Cleared before the callback, so an IsHit call made inside it already answers false.
        isActive = false;
        if (OnHitObject) {
            OnHitObject();
        }
    }
}

bool FinishHitObjectController::IsHit() const {
    if (!isActive) {
        return false;
    }
    if (glm::distance(GetTransform().Position(), defaultPos) > MOVED_DISTANCE) {
        return true;
    }
    // Both vectors have unit length, so a distance of 0.3 is a tip of about 17 degrees.
    return glm::distance(GetTransform().Up(), defaultUp) > MOVED_DISTANCE;
}

}  // namespace GamePlay::TrackObjects
