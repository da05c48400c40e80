#pragma once

// Internal to the physics module: the joints of a PhysicsWorld.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/JointDef.h"

class btDynamicsWorld;
class btRigidBody;
class btTypedConstraint;

namespace Engine {

/// Bullet constraints in slots with generations. Removes what it holds from the world when it goes,
/// so it must go before the world and the bodies.
class JointTable {
public:
    explicit JointTable(btDynamicsWorld& world);
    ~JointTable();
    JointTable(const JointTable&) = delete;
    JointTable& operator=(const JointTable&) = delete;

    /// `a` and `b` are the bodies behind `def.bodyA` and `def.bodyB`.
    JointId Create(const JointDef& def, btRigidBody& a, btRigidBody& b);
    void Destroy(JointId id);
    /// Destroys every joint that holds `body`, before the body itself goes.
    void DestroyAttachedTo(BodyId body);
    bool IsValid(JointId id) const;
    size_t Count() const { return count_; }

private:
    struct Slot {
        Slot();
        ~Slot();
        Slot(Slot&&) noexcept;
        Slot& operator=(Slot&&) noexcept;

        std::unique_ptr<btTypedConstraint> constraint;
        BodyId a;
        BodyId b;
        uint32_t generation = 1;
    };

    btDynamicsWorld& world_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    size_t count_ = 0;
};

}  // namespace Engine
