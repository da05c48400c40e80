#pragma once

#include <vector>

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <LinearMath/btAlignedObjectArray.h>

class btTypedConstraint;

namespace Engine {

/// Bullet sorts every dynamic body into islands each step, sleeping ones too, only to find most of them
/// still asleep. This manager leaves out what nothing awake reaches: islands are made of the bodies
/// awake, the bodies they overlap, touch or are joined to, and so on, the same islands Bullet would
/// solve. Props asleep along a long track then cost nothing here.
class AwakeIslandManager : public btSimulationIslandManager {
public:
    /// Picks the bodies of this step's islands; call before the world calculates them.
    void Select(btCollisionWorld& world, const btAlignedObjectArray<btPersistentManifold*>& predictive,
                const btAlignedObjectArray<btTypedConstraint*>& constraints);

    void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override;
    void storeIslandActivationState(btCollisionWorld* world) override;

private:
    /// Takes in both bodies when one of them is in; true if that changed anything.
    bool Spread(const btCollisionObject& a, const btCollisionObject& b);
    bool SpreadOnce(btCollisionWorld& world, const btAlignedObjectArray<btPersistentManifold*>& predictive,
                    const btAlignedObjectArray<btTypedConstraint*>& constraints);

    // By the bodies' index in the world's object array.
    std::vector<char> inIsland_;
};

}  // namespace Engine
