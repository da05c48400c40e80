/*
 * Turns the lists a step leaves in the world into OnContactEnter, OnTriggerEnter and OnTriggerExit
 * calls. Dispatch copies the lists, then resolves user data to colliders through the registry at
 * the moment of each call, so events of components that are already gone fall away. Trigger
 * overlaps are kept in overlaps_ from enter to exit with a count of body pairs; only the first
 * enter and the last exit are told. The Forget methods end overlaps early when a side is
 * destroyed, and must run while that side can still be looked up.
 */
#include "engine/scene/PhysicsSceneEvents.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/ContactEvent.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/TriggerEvent.h"
#include "engine/scene/Collider.h"
#include "engine/scene/Rigidbody.h"

namespace Engine {

namespace {

// Active, and not about to be destroyed with an ancestor.
bool IsLive(const SceneObject& object) {
    // The whole parent chain counts: an object that is active itself is not live when its
    // grandparent is switched off.
    for (const SceneObject* o = &object; o != nullptr; o = o->Parent()) {
        if (!o->ActiveSelf() || o->DestroyQueued()) {
            return false;
        }
    }
    return true;
}

// Index loop, re-checked per call: a handler may add components or switch the object off.
template <class Call>
void CallComponents(SceneObject& object, const Call& call) {
    for (size_t i = 0; i < object.Components().size() && IsLive(object); ++i) {
        Component& component = *object.Components()[i];
        if (component.Enabled()) {
            call(component);
        }
    }
}

// The collider's object, and its Rigidbody's object when that is another one.
template <class Call>
void CallSide(Collider& collider, Rigidbody* body, const Call& call) {
    CallComponents(collider.GetSceneObject(), call);
    // Without the comparison, a collider on the same object as its Rigidbody would have its
    // components called twice.
    if (body != nullptr && &body->GetSceneObject() != &collider.GetSceneObject()) {
        CallComponents(body->GetSceneObject(), call);
    }
}

}  // namespace

PhysicsScene::Events::Events(PhysicsWorld& world, const Registry& registry)
    : world_(world), registry_(registry) {
    // As much room as the world's own lists, so copying them in play never grows these.
    contacts_.reserve(world_.ContactEnters().capacity());
    enters_.reserve(world_.TriggerEnters().capacity());
    exits_.reserve(world_.TriggerExits().capacity());
}

void PhysicsScene::Events::Dispatch() {
    // Copies, into buffers kept from step to step: handlers may create or destroy bodies while we go.
    contacts_.assign(world_.ContactEnters().begin(), world_.ContactEnters().end());
    enters_.assign(world_.TriggerEnters().begin(), world_.TriggerEnters().end());
    exits_.assign(world_.TriggerExits().begin(), world_.TriggerExits().end());
    for (const ContactEvent& contact : contacts_) {
        DeliverContact(contact);
        // DeliverContact tells side A only, so the flipped copy is what lets the second object
        // hear of the contact.
        DeliverContact(contact.Flipped());
    }
    // Enters before exits, so a body rebuilt inside a trigger (exit of the old, enter of the new) is
    // no change at all.
    for (const TriggerEvent& enter : enters_) {
        Enter(enter);
    }
    for (const TriggerEvent& exit : exits_) {
        Exit(exit);
    }
}

void PhysicsScene::Events::DeliverContact(const ContactEvent& event) const {
    // Looked up now and not once for the whole list, so a collider removed by an earlier handler
    // resolves to nothing here.
    const Registry::Side self = registry_.Resolve(event.userDataA, event.point);
    const Registry::Side other = registry_.Resolve(event.userDataB, event.point);
    if (self.collider == nullptr || other.collider == nullptr) {
        return;
    }
    const ContactInfo info{other.collider, other.rigidbody, self.collider,
                           event.point,    event.normal,    event.impulse};
    CallSide(*self.collider, self.rigidbody, [&info](Component& c) { c.OnContactEnter(info); });
}

std::vector<PhysicsScene::Events::Overlap>::iterator PhysicsScene::Events::FindOverlap(uint64_t trigger,
                                                                                       uint64_t other) {
    return std::find_if(overlaps_.begin(), overlaps_.end(),
                        [&](const Overlap& o) { return o.trigger == trigger && o.other == other; });
}

void PhysicsScene::Events::Enter(const TriggerEvent& event) {
    const Registry::Side trigger = registry_.Resolve(event.triggerUserData);
    const Registry::Side other = registry_.Resolve(event.otherUserData);
    if (trigger.collider == nullptr || other.collider == nullptr) {
        return;
    }
    // A trigger riding on a Rigidbody always overlaps that body itself.
    if (trigger.rigidbody != nullptr && trigger.rigidbody == other.rigidbody) {
        return;
    }
    // A rebuilt body keeps its component's user data, so its enter finds the running overlap. The
    // count goes from 1 to 2 here and back to 1 with the old body's exit, and nobody is told.
    if (auto found = FindOverlap(event.triggerUserData, event.otherUserData); found != overlaps_.end()) {
        ++found->count;
        return;
    }
    const Overlap overlap{event.triggerUserData, event.otherUserData, 1,
                          trigger.collider,      other.collider,      other.rigidbody};
    // Stored before anyone is told, so that if a handler destroys one side, Forget finds the
    // overlap and can end it.
    overlaps_.push_back(overlap);
    TellTrigger(overlap, true);
    TellOther(overlap, true);
}

void PhysicsScene::Events::Exit(const TriggerEvent& event) {
    auto found = FindOverlap(event.triggerUserData, event.otherUserData);
    // Exits without a stored overlap are ignored: Enter skipped the pair, or Forget has already
    // ended it.
    if (found == overlaps_.end() || --found->count > 0) {
        return;
    }
    // Copied and erased before the calls, since a handler can cause changes to overlaps_ that
    // would leave `found` dangling.
    const Overlap overlap = *found;
    overlaps_.erase(found);
    TellTrigger(overlap, false);
    TellOther(overlap, false);
}

void PhysicsScene::Events::Forget(Collider& collider) {
    for (size_t i = 0; i < overlaps_.size();) {
        // The handles must still lead to `collider` here, and again when the other side is told,
        // so this has to run before they go null.
        const bool isTrigger = overlaps_[i].triggerCollider.Get() == &collider;
        const bool isOther = overlaps_[i].otherCollider.Get() == &collider;
        if (!isTrigger && !isOther) {
            ++i;
            continue;
        }
        const Overlap overlap = overlaps_[i];
        // `i` stays where it is after an erase, because the next overlap has moved into its place.
        overlaps_.erase(overlaps_.begin() + static_cast<std::ptrdiff_t>(i));
        if (isTrigger) {
            TellOther(overlap, false);
        } else {
            TellTrigger(overlap, false);
        }
    }
}

void PhysicsScene::Events::Forget(const Rigidbody& body) {
    // The body must still have its registry entry: without one its user data is 0 and its overlaps
    // would not be found.
    const uint64_t userData = registry_.UserDataOf(body);
    for (size_t i = 0; i < overlaps_.size();) {
        if (overlaps_[i].other != userData) {
            ++i;
            continue;
        }
        const Overlap overlap = overlaps_[i];
        overlaps_.erase(overlaps_.begin() + static_cast<std::ptrdiff_t>(i));
        TellTrigger(overlap, false);
    }
}

void PhysicsScene::Events::TellTrigger(const Overlap& overlap, bool enter) {
    Collider* trigger = overlap.triggerCollider.Get();
    Collider* other = overlap.otherCollider.Get();
    // The enter or exit may come after a handler has destroyed one of the two; then there is no
    // collider left to call or to pass.
    if (trigger == nullptr || other == nullptr) {
        return;
    }
    CallComponents(trigger->GetSceneObject(), [&](Component& c) {
        if (enter) {
            c.OnTriggerEnter(*other);
        } else {
            c.OnTriggerExit(*other);
        }
    });
}

void PhysicsScene::Events::TellOther(const Overlap& overlap, bool enter) {
    Collider* trigger = overlap.triggerCollider.Get();
    Collider* other = overlap.otherCollider.Get();
    if (trigger == nullptr || other == nullptr) {
        return;
    }
    // Unlike TellTrigger, this also reaches the Rigidbody's object when the collider sits on a
    // child of it.
    CallSide(*other, overlap.otherBody.Get(), [&](Component& c) {
        if (enter) {
            c.OnTriggerEnter(*trigger);
        } else {
            c.OnTriggerExit(*trigger);
        }
    });
}

}  // namespace Engine
