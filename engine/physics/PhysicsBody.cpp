/*
 * Builds a Bullet rigid body with its shape from a BodyDef and updates its velocities each step.
 * Build makes the shape first, then the body that points at it, and ends with ApplyKind, which
 * derives Bullet's mass, inertia and kind flags from the stored fields. A later change to mass or
 * isKinematic therefore reaches Bullet only through another ApplyKind call.
 */
#include "engine/physics/PhysicsBody.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/BodyDef.h"
#include "engine/physics/BulletMath.h"

namespace Engine {

PhysicsBody::PhysicsBody() = default;
PhysicsBody::~PhysicsBody() = default;
PhysicsBody::PhysicsBody(PhysicsBody&&) noexcept = default;
PhysicsBody& PhysicsBody::operator=(PhysicsBody&&) noexcept = default;

float PhysicsBody::ValidDrag(float drag) {
    // NaN and infinity become 0, as negatives do, so for dt >= 0 the drag divisors in Integrate
    // never fall below 1.
    return std::isfinite(drag) ? std::max(0.0f, drag) : 0.0f;
}

bool PhysicsBody::Build(const BodyDef& def, uint32_t slot, std::string& error) {
    // Any positive mass asks for a movable shape, even on a kinematic body. Failure returns before
    // any member is changed.
    std::unique_ptr<ColliderShape> built = ColliderShape::Build(def.shape, def.mass > 0.0f, error);
    if (!built) {
        return false;
    }
    // Mass and inertia are set by ApplyKind.
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, built->Root());
    info.m_startWorldTransform = btTransform(ToBt(glm::normalize(def.rotation)), ToBt(def.position));
    info.m_friction = def.friction;
    info.m_restitution = def.restitution;
    auto body = std::make_unique<btRigidBody>(info);
    body->setAngularFactor(ToBt(def.angularFactor));
    body->setUserIndex(static_cast<int>(slot));
    if (def.continuousCollision) {
        btVector3 low;
        btVector3 high;
        built->Root()->getAabb(btTransform::getIdentity(), low, high);
        // Bounds of 2 by 1 by 4 give 0.5: Bullet sweeps the body once a step moves it farther than
        // that, using a sphere of radius 0.4.
        const float thinnest = 0.5f * (high - low)[(high - low).minAxis()];
        body->setCcdMotionThreshold(thinnest);
        body->setCcdSweptSphereRadius(0.8f * thinnest);
    }
    int flags = body->getCollisionFlags();
    if (def.isTrigger) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    if (built->IsTriangleMesh()) {
        flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    }
    body->setCollisionFlags(flags);

    shape = std::move(built);
    rigid = std::move(body);
    alive = true;
    userData = def.userData;
    layer = def.layer;
    mass = def.mass;
    drag = ValidDrag(def.drag);
    angularDrag = ValidDrag(def.angularDrag);
    pendingForce = glm::vec3(0.0f);
    isKinematic = def.isKinematic;
    isTrigger = def.isTrigger;
    enabled = true;
    useGravity = def.useGravity;
    allowSleep = def.allowSleep;
    // Must follow the assignments above, as it reads the shape, the rigid body, mass and
    // isKinematic.
    ApplyKind();
    return true;
}

void PhysicsBody::ApplyKind() {
    // A kinematic body must look infinitely heavy to the solver, or contacts would shove it.
    btVector3 inertia(0.0f, 0.0f, 0.0f);
    if (IsDynamic()) {
        shape->Root()->calculateLocalInertia(mass, inertia);
    }
    rigid->setMassProps(IsDynamic() ? mass : 0.0f, inertia);
    rigid->updateInertiaTensor();
    // setMassProps marks a body of zero mass as static, so both kind bits are cleared after it and
    // chosen afresh, with kinematic taking precedence.
    int flags = rigid->getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (isKinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    } else if (IsStatic()) {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
    }
    rigid->setCollisionFlags(flags);
}

void PhysicsBody::Integrate(float dt, const glm::vec3& gravity) {
    if (!IsDynamic()) {
        return;
    }
    // A force wakes a sleeping body; gravity alone does not, so without a force it stays
    // untouched.
    if (pendingForce != glm::vec3(0.0f)) {
        rigid->activate(true);
    }
    if (!rigid->isActive()) {
        return;
    }
    const glm::vec3 acceleration = pendingForce / mass + (useGravity ? gravity : glm::vec3(0.0f));
    const btVector3 velocity =
        rigid->getLinearVelocity() + ToBt(acceleration * dt) * rigid->getLinearFactor();
    // Dividing cannot reverse the motion however strong the drag: with drag 3 and dt 0.5, a speed
    // of 10 becomes 4, where multiplying by 1 - drag * dt would give -5.
    rigid->setLinearVelocity(velocity / (1.0f + drag * dt));
    rigid->setAngularVelocity(rigid->getAngularVelocity() / (1.0f + angularDrag * dt));
}

}  // namespace Engine
