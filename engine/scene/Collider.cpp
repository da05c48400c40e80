/*
 * Passes a collider's enabling, disabling, destruction and shape changes on to the scene's physics
 * registry, which is looked up at the first enabling and kept while disabled.
 */
#include "engine/scene/Collider.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/PhysicsSceneEvents.h"
#include "engine/scene/PhysicsSceneRegistry.h"
#include "engine/scene/Rigidbody.h"

namespace Engine {

// The search starts at the collider's own object, so a body there wins over one on an ancestor.
Rigidbody* Collider::AttachedRigidbody() const {
    for (const SceneObject* object = &GetSceneObject(); object != nullptr; object = object->Parent()) {
        if (auto* body = object->GetComponent<Rigidbody>()) {
            return body;
        }
    }
    return nullptr;
}

void Collider::MarkShapeChanged() {
    if (physics_ != nullptr) {
        physics_->registry_->MarkDirty(*this);
    } else {
        // Without a physics scene yet, the flag alone records the change.
        shapeDirty_ = true;
    }
}

void Collider::OnEnable() {
    if (physics_ == nullptr) {
        physics_ = &GetScene().Extension<PhysicsScene>();
    }
    physics_->registry_->Enable(*this);
}

void Collider::OnDisable() {
    if (physics_ != nullptr) {
        physics_->registry_->Disable(*this);
    }
}

void Collider::OnDestroy() {
    if (physics_ != nullptr) {
        physics_->events_->Forget(*this);
        physics_->registry_->Remove(*this);
    }
}

}  // namespace Engine
