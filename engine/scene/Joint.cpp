/*
 * Registers the joint with the scene's physics while it is enabled.
 */
#include "engine/scene/Joint.h"

#include "engine/core/Scene.h"
#include "engine/scene/PhysicsScene.h"
#include "engine/scene/Rigidbody.h"

namespace Engine {

void Joint::OnEnable() {
    physics_ = &GetScene().Extension<PhysicsScene>();
    physics_->AddJoint(*this);
}

Rigidbody* Joint::OwnBody() {
    // Looked up again on each call until a Rigidbody is found, then kept in the handle.
    if (!own_) {
        own_ = GetComponent<Rigidbody>();
    }
    return own_.Get();
}

void Joint::OnDisable() {
    if (physics_) {
        physics_->RemoveJoint(*this);
    }
}

void Joint::OnDestroy() {
    OnDisable();
    physics_ = nullptr;
}

}  // namespace Engine
