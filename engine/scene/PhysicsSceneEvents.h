#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/physics/ContactEvent.h"
#include "engine/physics/TriggerEvent.h"
#include "engine/scene/PhysicsScene.h"
#include "engine/scene/PhysicsSceneRegistry.h"

namespace Engine {

/// Private to the scene's physics: hands a step's contacts and trigger overlaps to the components of
/// the objects involved, and keeps the overlaps that are going on so that each one ends exactly once,
/// also when one side is destroyed or its body is rebuilt.
class PhysicsScene::Events {
public:
    Events(PhysicsWorld& world, const Registry& registry);

    /// After a step: contact enters, then trigger enters, then trigger exits.
    void Dispatch();
    /// `collider` is being destroyed: its overlaps end now, heard by the other side only.
    void Forget(Collider& collider);
    /// `body` is being destroyed: overlaps of its body with triggers end now, heard by the triggers.
    void Forget(const Rigidbody& body);

private:
    /// A trigger and what is in it. A rebuilt body overlaps twice for a moment (old and new body),
    /// hence the count.
    struct Overlap {
        uint64_t trigger = 0;
        uint64_t other = 0;
        int count = 0;
        Handle<Collider> triggerCollider;
        Handle<Collider> otherCollider;
        Handle<Rigidbody> otherBody;
    };

    void DeliverContact(const ContactEvent& event) const;
    void Enter(const TriggerEvent& event);
    void Exit(const TriggerEvent& event);
    std::vector<Overlap>::iterator FindOverlap(uint64_t trigger, uint64_t other);
    static void TellTrigger(const Overlap& overlap, bool enter);
    static void TellOther(const Overlap& overlap, bool enter);

    PhysicsWorld& world_;
    const Registry& registry_;
    std::vector<Overlap> overlaps_;
    std::vector<ContactEvent> contacts_;
    std::vector<TriggerEvent> enters_;
    std::vector<TriggerEvent> exits_;
};

}  // namespace Engine
