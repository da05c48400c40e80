/*
 * Forwards calls to the body in the physics world while one exists, and otherwise stores them or
 * falls back to the transform. World() makes that choice for the setters and getters. Stored
 * velocities, forces and explosions wait in `pending_` until ApplyPending hands them to a new
 * body. Field assignments take another path: they queue the body with the registry, and comparing
 * against `applied_` tells whether a rebuild is needed or a direct push will do. The first
 * OnEnable connects the component to its scene's physics; before that, changes notify nobody.
 */
#include "engine/scene/Rigidbody.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/PhysicsScene.h"
#include "engine/scene/PhysicsSceneEvents.h"
#include "engine/scene/PhysicsSceneRegistry.h"

namespace Engine {

// Null both before the first enable and while no body is built, so callers need only one test for
// either case.
PhysicsWorld* Rigidbody::World() const {
    return physics_ != nullptr && !body_.IsNull() ? &physics_->World() : nullptr;
}

void Rigidbody::SettingChanged() {
    if (physics_ != nullptr) {
        physics_->registry_->MarkChanged(*this);
    }
}

void Rigidbody::ApplyPending() {
    PhysicsWorld* world = World();
    if (world == nullptr) {
        return;
    }
    // Velocities go first because setting one replaces what the body has, while an impulse adds to
    // it. With mass 2, velocity 2 and impulse 4 on one axis give 2 + 4 / 2 = 4; the other way
    // round the impulse would be lost.
    if (pending_.velocity) {
        world->SetLinearVelocity(body_, *pending_.velocity);
    }
    if (pending_.angularVelocity) {
        world->SetAngularVelocity(body_, *pending_.angularVelocity);
    }
    world->AddForce(body_, pending_.force);
    world->AddImpulse(body_, pending_.impulse);
    world->AddTorqueImpulse(body_, pending_.torqueImpulse);
    for (const Explosion& e : pending_.explosions) {
        world->AddExplosionForce(body_, e.strength, e.centre, e.radius, e.upwardsModifier);
    }
    // Cleared so that a later rebuild does not apply the same requests twice.
    pending_ = {};
}

void Rigidbody::RememberApplied() {
    // Filled by position, so the order must match the fields of Applied; swapping two floats would
    // still compile.
    applied_ = {mass, drag, angularDrag, useGravity, continuousCollision, angularFactor.Get()};
}

// Compares values, not assignments: mass going 1, 2, 1 between syncs needs no rebuild.
bool Rigidbody::NeedsRebuild() const {
    return mass != applied_.mass || continuousCollision != applied_.continuousCollision ||
           angularFactor.Get() != applied_.angularFactor;
}

void Rigidbody::PushFieldChanges() {
    PhysicsWorld* world = World();
    if (world == nullptr) {
        return;
    }
    if (drag != applied_.drag) {
        world->SetDrag(body_, drag);
    }
    if (angularDrag != applied_.angularDrag) {
        world->SetAngularDrag(body_, angularDrag);
    }
    if (useGravity != applied_.useGravity) {
        world->SetUseGravity(body_, useGravity);
    }
    // Mass, angular factor and continuous collision are left alone here, so NeedsRebuild still
    // sees a difference in them.
    applied_.drag = drag;
    applied_.angularDrag = angularDrag;
    applied_.useGravity = useGravity;
}

// The flag is kept even without a body.
void Rigidbody::SetKinematic(bool kinematic) {
    isKinematic_ = kinematic;
    if (PhysicsWorld* world = World()) {
        world->SetKinematic(body_, kinematic);
    }
}

// Before the body exists this leaves out pending impulses: after SetVelocity(2, 0, 0) and an
// AddImpulse it still returns (2, 0, 0).
glm::vec3 Rigidbody::Velocity() const {
    const PhysicsWorld* world = World();
    return world ? world->GetLinearVelocity(body_) : pending_.velocity.value_or(glm::vec3(0));
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    if (PhysicsWorld* world = World()) {
        world->SetLinearVelocity(body_, velocity);
    } else {
        pending_.velocity = velocity;
    }
}

glm::vec3 Rigidbody::AngularVelocity() const {
    const PhysicsWorld* world = World();
    return world ? world->GetAngularVelocity(body_) : pending_.angularVelocity.value_or(glm::vec3(0));
}

void Rigidbody::SetAngularVelocity(const glm::vec3& angularVelocity) {
    if (PhysicsWorld* world = World()) {
        world->SetAngularVelocity(body_, angularVelocity);
    } else {
        pending_.angularVelocity = angularVelocity;
    }
}

glm::vec3 Rigidbody::Position() const {
    const PhysicsWorld* world = World();
    return world ? world->GetPosition(body_) : GetTransform().Position();
}

glm::quat Rigidbody::Rotation() const {
    const PhysicsWorld* world = World();
    return world ? world->GetRotation(body_) : GetTransform().Rotation();
}

void Rigidbody::SetPosition(const glm::vec3& position) {
    GetTransform().SetPosition(position);
    // Position() reads the body when there is one, so the body is moved now too instead of waiting
    // for the next sync.
    if (PhysicsWorld* world = World()) {
        world->SetPosition(body_, position);
    }
}

void Rigidbody::SetRotation(const glm::quat& rotation) {
    GetTransform().SetRotation(rotation);
    if (PhysicsWorld* world = World()) {
        world->SetRotation(body_, rotation);
    }
}

// With a body the transform is left alone here; the write-back after the step updates it.
void Rigidbody::MovePosition(const glm::vec3& position) {
    if (PhysicsWorld* world = World()) {
        world->MovePosition(body_, position);
    } else {
        GetTransform().SetPosition(position);
    }
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
    if (PhysicsWorld* world = World()) {
        world->MoveRotation(body_, rotation);
    } else {
        GetTransform().SetRotation(rotation);
    }
}

void Rigidbody::AddForce(const glm::vec3& force) {
    if (PhysicsWorld* world = World()) {
        world->AddForce(body_, force);
    } else {
        // Forces add up while waiting, whereas a pending velocity is overwritten by the last call.
        pending_.force += force;
    }
}

void Rigidbody::AddImpulse(const glm::vec3& impulse) {
    if (PhysicsWorld* world = World()) {
        world->AddImpulse(body_, impulse);
    } else {
        pending_.impulse += impulse;
    }
}

void Rigidbody::AddTorqueImpulse(const glm::vec3& impulse) {
    if (PhysicsWorld* world = World()) {
        world->AddTorqueImpulse(body_, impulse);
    } else {
        pending_.torqueImpulse += impulse;
    }
}

void Rigidbody::AddExplosionForce(float strength, const glm::vec3& centre, float radius,
                                  float upwardsModifier) {
    if (PhysicsWorld* world = World()) {
        world->AddExplosionForce(body_, strength, centre, radius, upwardsModifier);
    } else {
        // Kept one by one, since the push depends on where the body is when it is applied.
        pending_.explosions.push_back({strength, centre, radius, upwardsModifier});
    }
}

void Rigidbody::MarkShapeChanged() {
    if (physics_ != nullptr) {
        physics_->registry_->MarkDirty(*this);
    } else {
        shapeDirty_ = true;
    }
}

void Rigidbody::OnEnable() {
    if (physics_ == nullptr) {
        physics_ = &GetScene().Extension<PhysicsScene>();
    }
    physics_->registry_->Enable(*this);
}

void Rigidbody::OnDisable() {
    if (physics_ != nullptr) {
        physics_->registry_->Disable(*this);
    }
}

void Rigidbody::OnDestroy() {
    // Null means it was never enabled, so there is nothing registered to remove.
    if (physics_ != nullptr) {
        physics_->events_->Forget(*this);
        physics_->registry_->Remove(*this);
    }
}

}  // namespace Engine
