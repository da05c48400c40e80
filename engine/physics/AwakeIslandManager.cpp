/*
 * Narrows Bullet's island building to the bodies that something awake can reach. Select must run
 * first in each step: it marks the awake bodies and those an active kinematic body overlaps, then
 * spreads the marks over pairs, predicted contacts and joints until nothing changes.
 * updateActivationState numbers the marked bodies and unites overlapping ones, and
 * storeIslandActivationState writes the resulting island back to each. All three go by position in
 * the world's object array, so no body may be added or removed between them.
 */
#include "engine/physics/AwakeIslandManager.h"

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>

namespace Engine {

namespace {

bool Moves(const btCollisionObject& object) {
    return !object.isStaticOrKinematicObject();
}

// A kinematic body wakes what it touches, which Bullet then solves in the same step.
bool Wakes(const btCollisionObject& kinematic, const btCollisionObject& other) {
    return kinematic.isKinematicObject() && kinematic.isActive() && kinematic.hasContactResponse() &&
           Moves(other);
}

const btCollisionObject& Object(const btBroadphaseProxy* proxy) {
    return *static_cast<const btCollisionObject*>(proxy->m_clientObject);
}

}  // namespace

void AwakeIslandManager::Select(btCollisionWorld& world,
                                const btAlignedObjectArray<btPersistentManifold*>& predictive,
                                const btAlignedObjectArray<btTypedConstraint*>& constraints) {
    const btCollisionObjectArray& objects = world.getCollisionObjectArray();
    inIsland_.assign(static_cast<size_t>(objects.size()), 0);
    for (int i = 0; i < objects.size(); ++i) {
        inIsland_[static_cast<size_t>(i)] = Moves(*objects[i]) && objects[i]->isActive();
    }
    const btBroadphasePairArray& pairs = world.getPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        const btCollisionObject& a = Object(pairs[i].m_pProxy0);
        const btCollisionObject& b = Object(pairs[i].m_pProxy1);
        if (Wakes(a, b) || Wakes(b, a)) {
            // A kinematic body does not count as moving, so this picks the dynamic one of the two.
            inIsland_[static_cast<size_t>(Moves(a) ? a.getWorldArrayIndex() : b.getWorldArrayIndex())] = 1;
        }
    }
    // One pass may stop short in a chain: with A awake and the pairs listed as B-C, A-B, the first
    // pass takes in B, the second C, and the third finds nothing new. A pass that returns true has
    // marked at least one body, so the loop ends.
    while (SpreadOnce(world, predictive, constraints)) {
    }
}

bool AwakeIslandManager::SpreadOnce(btCollisionWorld& world,
                                    const btAlignedObjectArray<btPersistentManifold*>& predictive,
                                    const btAlignedObjectArray<btTypedConstraint*>& constraints) {
    bool spread = false;
    // The links Bullet unites islands by: overlapping pairs of solid bodies, predicted contacts, joints.
    const btBroadphasePairArray& pairs = world.getPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        const btCollisionObject& a = Object(pairs[i].m_pProxy0);
        const btCollisionObject& b = Object(pairs[i].m_pProxy1);
        // Static, kinematic and non-responding bodies do not merge islands; otherwise a shared
        // floor would join everything resting on it.
        if (a.mergesSimulationIslands() && b.mergesSimulationIslands()) {
            spread |= Spread(a, b);
        }
    }
    for (int i = 0; i < predictive.size(); ++i) {
        const btCollisionObject& a = *predictive[i]->getBody0();
        const btCollisionObject& b = *predictive[i]->getBody1();
        if (Moves(a) && Moves(b)) {
            spread |= Spread(a, b);
        }
    }
    for (int i = 0; i < constraints.size(); ++i) {
        const btTypedConstraint& joint = *constraints[i];
        if (joint.isEnabled() && Moves(joint.getRigidBodyA()) && Moves(joint.getRigidBodyB())) {
            spread |= Spread(joint.getRigidBodyA(), joint.getRigidBodyB());
        }
    }
    return spread;
}

bool AwakeIslandManager::Spread(const btCollisionObject& a, const btCollisionObject& b) {
    char& inA = inIsland_[static_cast<size_t>(a.getWorldArrayIndex())];
    char& inB = inIsland_[static_cast<size_t>(b.getWorldArrayIndex())];
    if (inA == inB) {
        return false;
    }
    inA = inB = 1;
    return true;
}

void AwakeIslandManager::updateActivationState(btCollisionWorld* world, btDispatcher*) {
    btCollisionObjectArray& objects = world->getCollisionObjectArray();
    int index = 0;
    for (int i = 0; i < objects.size(); ++i) {
        btCollisionObject& object = *objects[i];
        if (inIsland_[static_cast<size_t>(i)]) {
            // Tags run without gaps because they index the union-find: a floor, an awake car, a
            // sleeping crate and an awake ball, none touching, give car 0, crate -1, ball 1 and
            // two elements.
            object.setIslandTag(index++);
        } else if (Moves(object)) {
            object.setIslandTag(-1);
        }
        object.setCompanionId(-1);
        object.setHitFraction(1.0f);
    }
    initUnionFind(index);
    const btBroadphasePairArray& pairs = world->getPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        const btCollisionObject& a = Object(pairs[i].m_pProxy0);
        const btCollisionObject& b = Object(pairs[i].m_pProxy1);
        // A tag of -1 is no union-find element, so bodies left out by Select must not reach unite
        // here.
        if (a.mergesSimulationIslands() && b.mergesSimulationIslands() && a.getIslandTag() >= 0 &&
            b.getIslandTag() >= 0) {
            getUnionFind().unite(a.getIslandTag(), b.getIslandTag());
        }
    }
}

void AwakeIslandManager::storeIslandActivationState(btCollisionWorld* world) {
    btCollisionObjectArray& objects = world->getCollisionObjectArray();
    int index = 0;
    for (int i = 0; i < objects.size(); ++i) {
        btCollisionObject& object = *objects[i];
        if (inIsland_[static_cast<size_t>(i)]) {
            // index has to count up in the same order as in updateActivationState, so that element
            // and body match; find then gives the root that names the island.
            object.setIslandTag(getUnionFind().find(index));
            // Bullet's island building later reads m_sz as the body's place in the object array.
            // This overwrites the union-find's sizes, so nothing may be united afterwards.
            getUnionFind().getElement(index).m_sz = i;
            object.setCompanionId(-1);
            ++index;
        } else {
            object.setIslandTag(-1);
            object.setCompanionId(Moves(object) ? -1 : -2);
        }
    }
}

}  // namespace Engine
