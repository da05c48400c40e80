#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <functional>
#include <utility>

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/Log.h"
#include "engine/physics/AwakeIslandManager.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/JointTable.h"
#include "engine/physics/MeshPartFilter.h"
#include "engine/physics/PhysicsBody.h"

namespace Engine {

namespace {

// Bullet keeps contact points up to a couple of centimetres apart so the solver sees contacts
// coming; only points this close, or ones that carried an impulse, mean the bodies touch.
constexpr float TOUCH_DISTANCE = 0.001f;
constexpr float RESTING_DEPTH = 0.005f;
// A body that may sleep does so after this long at rest (Bullet's default is 2 s). Loose props are
// built resting on the road, and knocked ones settle slowly against its triangles: every awake moment
// of a few hundred of them costs more than the cars.
constexpr float SLEEP_AFTER_SECONDS = 0.25f;
// Squared N·s: the solver stops short of its ten passes once a pass changes the impulses by less.
// Cars on a road and resting props settle in a few.
constexpr float SOLVER_SETTLED = 1.0e-4f;
// Bullet's ray test needs a finite end point.
constexpr float MAX_RAY_DISTANCE = 1.0e6f;

// Bullet's convex-versus-mesh manifolds hold the mesh as the second object, so the triangle
// arrives as `mesh`. Snapping normals near shared edges to the face normal stops sliding bodies
// from catching on the seams of a flat road.
bool SmoothMeshEdges(btManifoldPoint& point, const btCollisionObjectWrapper* other, int, int,
                     const btCollisionObjectWrapper* mesh, int meshPart, int meshTriangle) {
    if (mesh->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE) {
        btAdjustInternalEdgeContacts(point, mesh, other, meshPart, meshTriangle);
    }
    return true;
}

class LayerRayCallback : public btCollisionWorld::ClosestRayResultCallback {
public:
    LayerRayCallback(const btVector3& from, const btVector3& to, uint32_t layerMask, bool hitTriggers)
        : ClosestRayResultCallback(from, to), layerMask_(layerMask), hitTriggers_(hitTriggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!hitTriggers_ && !object->hasContactResponse()) {
            return false;
        }
        // A body's filter group is its layer bit.
        return (static_cast<uint32_t>(proxy->m_collisionFilterGroup) & layerMask_) != 0;
    }

private:
    uint32_t layerMask_;
    bool hitTriggers_;
};

// Bullet predicts the motion of every non-static body each step, sleeping ones included, although a
// sleeping body has no velocity and its prediction is overwritten when it wakes; and it sorts them all
// into islands. Props asleep along a long track made both a fixed cost per body per step.
class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                  btCollisionConfiguration* config)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config) {
        m_islandManager->~btSimulationIslandManager();
        btAlignedFree(m_islandManager);
        m_islandManager = &islands_;
        m_ownsIslandManager = false;
    }

protected:
    // Bullet's own, but bodies left out of the islands (tag -1) are not united.
    void calculateSimulationIslands() override {
        islands_.Select(*this, m_predictiveManifolds, m_constraints);
        islands_.updateActivationState(this, getDispatcher());
        for (int i = 0; i < m_predictiveManifolds.size(); ++i) {
            Unite(*m_predictiveManifolds[i]->getBody0(), *m_predictiveManifolds[i]->getBody1());
        }
        for (int i = 0; i < m_constraints.size(); ++i) {
            if (m_constraints[i]->isEnabled()) {
                Unite(m_constraints[i]->getRigidBodyA(), m_constraints[i]->getRigidBodyB());
            }
        }
        islands_.storeIslandActivationState(this);
    }

    void predictUnconstraintMotion(btScalar timeStep) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (!body->isStaticOrKinematicObject() && body->isActive()) {
                body->applyDamping(timeStep);
                body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
            }
        }
    }

private:
    void Unite(const btCollisionObject& a, const btCollisionObject& b) {
        if (!a.isStaticOrKinematicObject() && !b.isStaticOrKinematicObject() && a.getIslandTag() >= 0 &&
            b.getIslandTag() >= 0) {
            islands_.getUnionFind().unite(a.getIslandTag(), b.getIslandTag());
        }
    }

    AwakeIslandManager islands_;
};

// Bullet drops a manifold when its pair leaves the broadphase, which for bodies at rest can come some
// steps after whatever moved them apart; the world hears of it to stop carrying the pair as resting.
class WatchedDispatcher : public btCollisionDispatcher {
public:
    WatchedDispatcher(btCollisionConfiguration* config,
                      std::function<void(const btPersistentManifold&)> onRelease)
        : btCollisionDispatcher(config), onRelease_(std::move(onRelease)) {}

    void releaseManifold(btPersistentManifold* manifold) override {
        onRelease_(*manifold);
        btCollisionDispatcher::releaseManifold(manifold);
    }

    // Most pairs are a resting prop and the road, both asleep. Bullet reaches each through two virtual
    // calls before finding nothing to do; this walks the pairs in the same order and skips those at once.
    void dispatchAllCollisionPairs(btOverlappingPairCache* pairCache, const btDispatcherInfo& info,
                                   btDispatcher*) override {
        btBroadphasePairArray& pairs = pairCache->getOverlappingPairArray();
        for (int i = 0; i < pairs.size(); ++i) {
            btBroadphasePair& pair = pairs[i];
            const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
            const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
            if (a->isActive() || b->isActive()) {
                getNearCallback()(pair, *this, info);
            }
        }
    }

private:
    std::function<void(const btPersistentManifold&)> onRelease_;
};

// Two solid bodies neither of which is dynamic can only touch without effect: nothing moves them and
// no contact between them is reported. Bullet would still test, say, every figure standing on the road
// against its triangles each step, so such pairs are never made.
class PairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        const bool layersMeet = (a->m_collisionFilterGroup & b->m_collisionFilterMask) != 0 &&
                                (b->m_collisionFilterGroup & a->m_collisionFilterMask) != 0;
        return layersMeet && !(Inert(*a) && Inert(*b));
    }

private:
    static bool Inert(const btBroadphaseProxy& proxy) {
        const auto* object = static_cast<const btCollisionObject*>(proxy.m_clientObject);
        return object->isStaticOrKinematicObject() && object->hasContactResponse();
    }
};

uint32_t NextGeneration(uint32_t generation) {
    return generation == UINT32_MAX ? 1 : generation + 1;
}

}  // namespace

class PhysicsWorld::Impl {
public:
    Impl();
    ~Impl();

    PhysicsBody* Find(BodyId id);
    const PhysicsBody* Find(BodyId id) const;
    /// Slot of the body behind a Bullet object, or -1.
    int SlotOf(const btCollisionObject* object) const;

    BodyId Create(const BodyDef& def);
    void Destroy(BodyId id);
    void AddToWorld(PhysicsBody& body);
    void RemoveFromWorld(PhysicsBody& body);
    /// Re-files the body under its current layer and kind.
    void Refile(PhysicsBody& body);
    void Place(PhysicsBody& body, const btTransform& transform, bool teleport);

    /// Files the body in `dynamicSlots` or takes it out, after it was made or changed kind.
    void RefileDynamic(uint32_t slot);
    void Integrate(float dt);
    void CollectMoving();
    /// The body's contacts may change in `step`: it stops resting there.
    void Unrest(PhysicsBody& body, uint32_t step);
    /// Both bodies of a manifold Bullet is dropping stop resting.
    void Unrest(const btPersistentManifold& manifold);
    /// Whether nothing about the body could have changed its contacts in the current step (or in the
    /// one before, for `RestedBefore`).
    bool Rests(const PhysicsBody& body) const;
    bool RestedBefore(const PhysicsBody& body) const;
    void GatherEvents();
    ContactTracker::Side SideOf(int slot) const;

    btDefaultCollisionConfiguration config;
    WatchedDispatcher dispatcher{&config, [this](const btPersistentManifold& gone) { Unrest(gone); }};
    PairFilter pairFilter;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    DynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    CollisionLayers layers;
    ContactTracker tracker;
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    std::vector<uint32_t> freeSlots;
    // Slots of the live dynamic bodies, in no set order: the per-step passes go over these only, as
    // static and kinematic bodies neither integrate nor move by themselves.
    std::vector<uint32_t> dynamicSlots;
    std::vector<BodyId> moving;
    // Steps taken; the current one while stepping.
    uint32_t stepIndex = 0;
    // A body the tracker may be carrying as resting stopped resting: its resting pairs need a look.
    bool restingStale = false;
    // Last, so the bodies go before the Bullet world they were removed from.
    std::vector<PhysicsBody> bodies;
    // After the bodies, so the joints leave the world before the bodies they hold go.
    JointTable joints{world};
};

PhysicsWorld::Impl::Impl() {
    // Gravity, drag and forces are applied per body in Integrate, with the game's drag meaning.
    world.setGravity(btVector3(0.0f, 0.0f, 0.0f));
    gContactAddedCallback = &SmoothMeshEdges;
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&pairFilter);
    MeshPartFilter::Install();
    // With one friction direction Bullet lets a slow creep at right angles to it go on for ever.
    world.getSolverInfo().m_solverMode |= SOLVER_USE_2_FRICTION_DIRECTIONS;
    // Resting bodies settle this far into what carries them instead of hovering at exactly zero
    // distance, where contact points flicker from step to step.
    world.getSolverInfo().m_linearSlop = RESTING_DEPTH;
    world.getSolverInfo().m_leastSquaresResidualThreshold = SOLVER_SETTLED;
    // Bullet keeps this one setting process-wide; every world here wants the same value.
    gDeactivationTime = SLEEP_AFTER_SECONDS;
    // Static bodies only move through Place, which refreshes their bounds itself, and sleeping ones do
    // not move: Bullet would otherwise recompute every body's bounds every step.
    world.setForceUpdateAllAabbs(false);
}

PhysicsWorld::Impl::~Impl() {
    for (PhysicsBody& body : bodies) {
        if (body.alive && body.enabled) {
            world.removeRigidBody(body.rigid.get());
        }
    }
}

PhysicsBody* PhysicsWorld::Impl::Find(BodyId id) {
    return const_cast<PhysicsBody*>(std::as_const(*this).Find(id));
}

const PhysicsBody* PhysicsWorld::Impl::Find(BodyId id) const {
    if (id.IsNull() || id.index >= bodies.size()) {
        return nullptr;
    }
    const PhysicsBody& body = bodies[id.index];
    return body.alive && body.generation == id.generation ? &body : nullptr;
}

int PhysicsWorld::Impl::SlotOf(const btCollisionObject* object) const {
    const int slot = object->getUserIndex();
    if (slot < 0 || static_cast<size_t>(slot) >= bodies.size()) {
        return -1;
    }
    const PhysicsBody& body = bodies[slot];
    return body.alive && body.rigid.get() == object ? slot : -1;
}

BodyId PhysicsWorld::Impl::Create(const BodyDef& def) {
    const std::string who = "physics: body with user data " + std::to_string(def.userData) + ": ";
    if (!CollisionLayers::IsLayer(def.layer)) {
        Log::Write(who + "layer " + std::to_string(def.layer) + " is outside 0..31");
        return {};
    }
    if (!std::isfinite(def.mass) || def.mass < 0.0f) {
        Log::Write(who + "mass must be 0 (static) or positive");
        return {};
    }
    uint32_t slot = static_cast<uint32_t>(bodies.size());
    if (freeSlots.empty()) {
        bodies.emplace_back();
    } else {
        slot = freeSlots.back();
        freeSlots.pop_back();
    }
    PhysicsBody& body = bodies[slot];
    std::string error;
    if (!body.Build(def, slot, error)) {
        freeSlots.push_back(slot);
        Log::Write(who + error);
        return {};
    }
    AddToWorld(body);
    RefileDynamic(slot);
    return {slot, body.generation};
}

void PhysicsWorld::Impl::Destroy(BodyId id) {
    PhysicsBody* body = Find(id);
    if (body == nullptr) {
        return;
    }
    joints.DestroyAttachedTo(id);
    RemoveFromWorld(*body);
    body->rigid.reset();
    body->shape.reset();
    body->alive = false;
    RefileDynamic(id.index);
    body->generation = NextGeneration(body->generation);
    freeSlots.push_back(id.index);
}

void PhysicsWorld::Impl::AddToWorld(PhysicsBody& body) {
    btRigidBody* rigid = body.rigid.get();
    // Static bodies must be allowed to sleep, or Bullet would test them against each other.
    rigid->forceActivationState(ACTIVE_TAG);
    MeshPartFilter::SetMeshLayer(*rigid->getCollisionShape(), body.layer);
    world.addRigidBody(rigid, static_cast<int>(CollisionLayers::Bit(body.layer)),
                       static_cast<int>(layers.MaskFor(body.layer)));
    if (!body.IsStatic()) {
        const bool mayDoze = body.allowSleep && !body.isKinematic;
        rigid->forceActivationState(mayDoze ? ACTIVE_TAG : DISABLE_DEACTIVATION);
    }
}

void PhysicsWorld::Impl::RemoveFromWorld(PhysicsBody& body) {
    Unrest(body, stepIndex + 1);
    if (body.enabled) {
        world.removeRigidBody(body.rigid.get());
    }
}

void PhysicsWorld::Impl::Refile(PhysicsBody& body) {
    if (body.enabled) {
        RemoveFromWorld(body);
        AddToWorld(body);
    }
}

void PhysicsWorld::Impl::Place(PhysicsBody& body, const btTransform& transform, bool teleport) {
    Unrest(body, stepIndex + 1);
    btRigidBody& rigid = *body.rigid;
    rigid.setWorldTransform(transform);
    // A kinematic body's velocity comes from the gap between these two transforms.
    if (teleport || !body.isKinematic) {
        rigid.setInterpolationWorldTransform(transform);
    }
    rigid.updateInertiaTensor();
    if (body.enabled) {
        world.updateSingleAabb(&rigid);
    }
    if (!body.IsStatic()) {
        rigid.activate(true);
    }
}

void PhysicsWorld::Impl::RefileDynamic(uint32_t slot) {
    std::erase(dynamicSlots, slot);
    if (bodies[slot].alive && bodies[slot].IsDynamic()) {
        dynamicSlots.push_back(slot);
    }
}

void PhysicsWorld::Impl::Integrate(float dt) {
    // Only dynamic bodies take forces, so only theirs need clearing.
    for (const uint32_t slot : dynamicSlots) {
        PhysicsBody& body = bodies[slot];
        if (body.enabled) {
            body.Integrate(dt, gravity);
            if (body.rigid->isActive()) {
                Unrest(body, stepIndex);
            }
        }
        body.pendingForce = glm::vec3(0.0f);
    }
}

void PhysicsWorld::Impl::CollectMoving() {
    moving.clear();
    for (const uint32_t slot : dynamicSlots) {
        const PhysicsBody& body = bodies[slot];
        if (body.enabled && body.rigid->isActive()) {
            moving.push_back({slot, body.generation});
            Unrest(bodies[slot], stepIndex);
        }
    }
}

void PhysicsWorld::Impl::Unrest(PhysicsBody& body, uint32_t step) {
    if (body.unrestStep + 1 < step) {
        restingStale = true;
    }
    body.unrestStep = std::max(body.unrestStep, step);
}

void PhysicsWorld::Impl::Unrest(const btPersistentManifold& manifold) {
    for (const btCollisionObject* object : {manifold.getBody0(), manifold.getBody1()}) {
        if (const int slot = SlotOf(object); slot >= 0) {
            Unrest(bodies[slot], stepIndex + 1);
        }
    }
}

bool PhysicsWorld::Impl::Rests(const PhysicsBody& body) const {
    return !body.isKinematic && body.unrestStep < stepIndex;
}

bool PhysicsWorld::Impl::RestedBefore(const PhysicsBody& body) const {
    return !body.isKinematic && body.unrestStep + 1 < stepIndex;
}

ContactTracker::Side PhysicsWorld::Impl::SideOf(int slot) const {
    const PhysicsBody& body = bodies[slot];
    return {BodyId{static_cast<uint32_t>(slot), body.generation}, body.userData, body.isTrigger};
}

void PhysicsWorld::Impl::GatherEvents() {
    tracker.BeginStep();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        const int slotA = SlotOf(manifold->getBody0());
        const int slotB = SlotOf(manifold->getBody1());
        if (manifold->getNumContacts() == 0 || slotA < 0 || slotB < 0) {
            continue;
        }
        const PhysicsBody& a = bodies[slotA];
        const PhysicsBody& b = bodies[slotB];
        const bool isTriggerPair = a.isTrigger || b.isTrigger;
        if ((a.isTrigger && b.isTrigger) || (!isTriggerPair && !a.IsDynamic() && !b.IsDynamic())) {
            continue;
        }
        // Nothing touched this manifold in the step: its pair touches as it did. Once both bodies
        // rested in the step before too, the tracker already carries it.
        if (!isTriggerPair && Rests(a) && Rests(b)) {
            if (!RestedBefore(a) || !RestedBefore(b)) {
                tracker.Rest(SideOf(slotA), SideOf(slotB));
            }
            continue;
        }
        const btManifoldPoint* first = nullptr;
        float impulse = 0.0f;
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            impulse += point.getAppliedImpulse();
            if (first == nullptr &&
                (point.getDistance() <= TOUCH_DISTANCE || point.getAppliedImpulse() > 0.0f)) {
                first = &point;
            }
        }
        if (first != nullptr) {
            tracker.Touch(SideOf(slotA), SideOf(slotB), ToGlm(first->getPositionWorldOnB()),
                          ToGlm(first->m_normalWorldOnB), impulse);
        }
    }
    tracker.EndStep();
    if (restingStale) {
        tracker.DropResting([this](BodyId id) {
            const PhysicsBody* body = Find(id);
            return body != nullptr && Rests(*body);
        });
        restingStale = false;
    }
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    impl_->gravity = gravity;
}

glm::vec3 PhysicsWorld::Gravity() const {
    return impl_->gravity;
}

void PhysicsWorld::Step(float dt) {
    if (!(dt > 0.0f) || !std::isfinite(dt)) {
        return;
    }
    ++impl_->stepIndex;
    impl_->Integrate(dt);
    // No substeps: the game's fixed step is the simulation step.
    impl_->world.stepSimulation(dt, 0, dt);
    impl_->CollectMoving();
    impl_->GatherEvents();
}

BodyId PhysicsWorld::CreateBody(const BodyDef& def) {
    return impl_->Create(def);
}

void PhysicsWorld::DestroyBody(BodyId id) {
    impl_->Destroy(id);
}

bool PhysicsWorld::IsValid(BodyId id) const {
    return impl_->Find(id) != nullptr;
}

size_t PhysicsWorld::BodyCount() const {
    return impl_->bodies.size() - impl_->freeSlots.size();
}

JointId PhysicsWorld::CreateJoint(const JointDef& def) {
    PhysicsBody* a = impl_->Find(def.bodyA);
    PhysicsBody* b = impl_->Find(def.bodyB);
    if (a == nullptr || b == nullptr || a == b) {
        Log::Write("physics: a joint needs two different live bodies; none made");
        return {};
    }
    if (glm::length(def.axis) < 1e-6f || !std::isfinite(glm::length(def.axis))) {
        Log::Write("physics: a joint's axis must not be zero; none made");
        return {};
    }
    return impl_->joints.Create(def, *a->rigid, *b->rigid);
}

void PhysicsWorld::DestroyJoint(JointId id) {
    impl_->joints.Destroy(id);
}

bool PhysicsWorld::IsValid(JointId id) const {
    return impl_->joints.IsValid(id);
}

size_t PhysicsWorld::JointCount() const {
    return impl_->joints.Count();
}

glm::vec3 PhysicsWorld::GetPosition(BodyId id) const {
    const PhysicsBody* body = impl_->Find(id);
    return body ? ToGlm(body->rigid->getWorldTransform().getOrigin()) : glm::vec3(0.0f);
}

void PhysicsWorld::SetPosition(BodyId id, const glm::vec3& position) {
    if (PhysicsBody* body = impl_->Find(id)) {
        btTransform transform = body->rigid->getWorldTransform();
        transform.setOrigin(ToBt(position));
        impl_->Place(*body, transform, true);
    }
}

glm::quat PhysicsWorld::GetRotation(BodyId id) const {
    const PhysicsBody* body = impl_->Find(id);
    return body ? ToGlm(body->rigid->getWorldTransform().getRotation()) : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

void PhysicsWorld::SetRotation(BodyId id, const glm::quat& rotation) {
    if (PhysicsBody* body = impl_->Find(id)) {
        btTransform transform = body->rigid->getWorldTransform();
        transform.setRotation(ToBt(glm::normalize(rotation)));
        impl_->Place(*body, transform, true);
    }
}

void PhysicsWorld::MovePosition(BodyId id, const glm::vec3& position) {
    if (PhysicsBody* body = impl_->Find(id)) {
        btTransform transform = body->rigid->getWorldTransform();
        transform.setOrigin(ToBt(position));
        impl_->Place(*body, transform, false);
    }
}

void PhysicsWorld::MoveRotation(BodyId id, const glm::quat& rotation) {
    if (PhysicsBody* body = impl_->Find(id)) {
        btTransform transform = body->rigid->getWorldTransform();
        transform.setRotation(ToBt(glm::normalize(rotation)));
        impl_->Place(*body, transform, false);
    }
}

glm::vec3 PhysicsWorld::GetLinearVelocity(BodyId id) const {
    const PhysicsBody* body = impl_->Find(id);
    return body ? ToGlm(body->rigid->getLinearVelocity()) : glm::vec3(0.0f);
}

void PhysicsWorld::SetLinearVelocity(BodyId id, const glm::vec3& velocity) {
    PhysicsBody* body = impl_->Find(id);
    if (body && body->IsDynamic()) {
        body->rigid->setLinearVelocity(ToBt(velocity));
        body->rigid->activate(true);
    }
}

glm::vec3 PhysicsWorld::GetAngularVelocity(BodyId id) const {
    const PhysicsBody* body = impl_->Find(id);
    return body ? ToGlm(body->rigid->getAngularVelocity()) : glm::vec3(0.0f);
}

void PhysicsWorld::SetAngularVelocity(BodyId id, const glm::vec3& angularVelocity) {
    PhysicsBody* body = impl_->Find(id);
    if (body && body->IsDynamic()) {
        body->rigid->setAngularVelocity(ToBt(angularVelocity));
        body->rigid->activate(true);
    }
}

void PhysicsWorld::AddForce(BodyId id, const glm::vec3& force) {
    PhysicsBody* body = impl_->Find(id);
    if (body && body->IsDynamic()) {
        body->pendingForce += force;
    }
}

void PhysicsWorld::AddImpulse(BodyId id, const glm::vec3& impulse) {
    PhysicsBody* body = impl_->Find(id);
    if (body && body->IsDynamic()) {
        body->rigid->applyCentralImpulse(ToBt(impulse));
        body->rigid->activate(true);
    }
}

void PhysicsWorld::AddTorqueImpulse(BodyId id, const glm::vec3& impulse) {
    PhysicsBody* body = impl_->Find(id);
    if (body && body->IsDynamic()) {
        body->rigid->applyTorqueImpulse(ToBt(impulse));
        body->rigid->activate(true);
    }
}

void PhysicsWorld::AddExplosionForce(BodyId id, float strength, const glm::vec3& centre, float radius,
                                     float upwardsModifier) {
    PhysicsBody* body = impl_->Find(id);
    if (!body || !body->IsDynamic() || !(radius > 0.0f)) {
        return;
    }
    const glm::vec3 position = ToGlm(body->rigid->getWorldTransform().getOrigin());
    const float distance = glm::length(position - centre);
    if (distance >= radius) {
        return;
    }
    const glm::vec3 away = position - (centre - glm::vec3(0.0f, upwardsModifier, 0.0f));
    const float length = glm::length(away);
    const glm::vec3 direction = length > 1e-6f ? away / length : glm::vec3(0.0f, 1.0f, 0.0f);
    body->pendingForce += direction * (strength * (1.0f - distance / radius));
}

void PhysicsWorld::SetKinematic(BodyId id, bool kinematic) {
    PhysicsBody* body = impl_->Find(id);
    if (!body || body->isKinematic == kinematic) {
        return;
    }
    body->isKinematic = kinematic;
    body->pendingForce = glm::vec3(0.0f);
    btRigidBody& rigid = *body->rigid;
    rigid.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
    rigid.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
    rigid.setInterpolationWorldTransform(rigid.getWorldTransform());
    body->ApplyKind();
    impl_->Refile(*body);
    impl_->RefileDynamic(id.index);
}

bool PhysicsWorld::IsKinematic(BodyId id) const {
    const PhysicsBody* body = impl_->Find(id);
    return body && body->isKinematic;
}

bool PhysicsWorld::IsMoving(BodyId id) const {
    const PhysicsBody* body = impl_->Find(id);
    return body && body->rigid && !body->isKinematic && body->rigid->getInvMass() > 0.0f &&
           body->rigid->isActive();
}

const std::vector<BodyId>& PhysicsWorld::MovingBodies() const {
    return impl_->moving;
}

bool PhysicsWorld::IsTrigger(BodyId id) const {
    const PhysicsBody* body = impl_->Find(id);
    return body && body->isTrigger;
}

void PhysicsWorld::SetEnabled(BodyId id, bool enabled) {
    PhysicsBody* body = impl_->Find(id);
    if (!body || body->enabled == enabled) {
        return;
    }
    if (enabled) {
        body->enabled = true;
        impl_->AddToWorld(*body);
    } else {
        impl_->RemoveFromWorld(*body);
        body->enabled = false;
    }
}

bool PhysicsWorld::IsEnabled(BodyId id) const {
    const PhysicsBody* body = impl_->Find(id);
    return body && body->enabled;
}

void PhysicsWorld::SetLayer(BodyId id, int layer) {
    assert(CollisionLayers::IsLayer(layer) && "layer out of range 0..31");
    PhysicsBody* body = impl_->Find(id);
    if (body && CollisionLayers::IsLayer(layer) && body->layer != layer) {
        body->layer = layer;
        impl_->Refile(*body);
    }
}

int PhysicsWorld::GetLayer(BodyId id) const {
    const PhysicsBody* body = impl_->Find(id);
    return body ? body->layer : 0;
}

uint64_t PhysicsWorld::GetUserData(BodyId id) const {
    const PhysicsBody* body = impl_->Find(id);
    return body ? body->userData : 0;
}

float PhysicsWorld::GetMass(BodyId id) const {
    const PhysicsBody* body = impl_->Find(id);
    return body ? body->mass : 0.0f;
}

void PhysicsWorld::SetDrag(BodyId id, float drag) {
    if (PhysicsBody* body = impl_->Find(id)) {
        body->drag = PhysicsBody::ValidDrag(drag);
    }
}

float PhysicsWorld::GetDrag(BodyId id) const {
    const PhysicsBody* body = impl_->Find(id);
    return body ? body->drag : 0.0f;
}

void PhysicsWorld::SetAngularDrag(BodyId id, float angularDrag) {
    if (PhysicsBody* body = impl_->Find(id)) {
        body->angularDrag = PhysicsBody::ValidDrag(angularDrag);
    }
}

float PhysicsWorld::GetAngularDrag(BodyId id) const {
    const PhysicsBody* body = impl_->Find(id);
    return body ? body->angularDrag : 0.0f;
}

void PhysicsWorld::SetUseGravity(BodyId id, bool useGravity) {
    if (PhysicsBody* body = impl_->Find(id)) {
        body->useGravity = useGravity;
    }
}

void PhysicsWorld::SetSleepingAllowed(BodyId id, bool allowed) {
    PhysicsBody* body = impl_->Find(id);
    if (!body || body->allowSleep == allowed) {
        return;
    }
    body->allowSleep = allowed;
    if (body->IsDynamic()) {
        body->rigid->forceActivationState(allowed ? ACTIVE_TAG : DISABLE_DEACTIVATION);
    }
}

void PhysicsWorld::SetLayerName(int layer, std::string name) {
    impl_->layers.SetName(layer, std::move(name));
}

int PhysicsWorld::LayerByName(const std::string& name) const {
    return impl_->layers.ByName(name);
}

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
    if (impl_->layers.Collide(a, b) == collide) {
        return;
    }
    impl_->layers.SetCollide(a, b, collide);
    for (PhysicsBody& body : impl_->bodies) {
        if (body.alive && (body.layer == a || body.layer == b)) {
            impl_->Refile(body);
        }
    }
}

const CollisionLayers& PhysicsWorld::Layers() const {
    return impl_->layers;
}

const std::vector<ContactEvent>& PhysicsWorld::ContactEnters() const {
    return impl_->tracker.ContactEnters();
}

const std::vector<TriggerEvent>& PhysicsWorld::TriggerEnters() const {
    return impl_->tracker.TriggerEnters();
}

const std::vector<TriggerEvent>& PhysicsWorld::TriggerExits() const {
    return impl_->tracker.TriggerExits();
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance, uint32_t layerMask,
                                                bool hitTriggers) const {
    const float length = glm::length(direction);
    if (!(length > 0.0f) || !(maxDistance > 0.0f) || !std::isfinite(length)) {
        return std::nullopt;
    }
    const float reach = std::min(maxDistance, MAX_RAY_DISTANCE);
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + direction / length * reach);
    LayerRayCallback callback(from, to, layerMask, hitTriggers);
    impl_->world.rayTest(from, to, callback);
    const int slot = callback.hasHit() ? impl_->SlotOf(callback.m_collisionObject) : -1;
    if (slot < 0) {
        return std::nullopt;
    }
    RaycastHit hit;
    hit.body = BodyId{static_cast<uint32_t>(slot), impl_->bodies[slot].generation};
    hit.userData = impl_->bodies[slot].userData;
    hit.point = ToGlm(callback.m_hitPointWorld);
    hit.normal = glm::normalize(ToGlm(callback.m_hitNormalWorld));
    hit.distance = callback.m_closestHitFraction * reach;
    return hit;
}

}  // namespace Engine
