#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/BodyId.h"
#include "engine/physics/ContactEvent.h"
#include "engine/physics/ContactPairTable.h"
#include "engine/physics/TriggerEvent.h"

namespace Engine {

/// Internal to the physics module: remembers which pairs of bodies touched in the previous step and
/// turns this step's touching pairs into enter and exit events.
class ContactTracker {
public:
    /// More events than a busy step of a race reports, so that the lists do not grow in play.
    static constexpr size_t EVENT_ROOM = 64;

    ContactTracker();
    struct Side {
        BodyId id;
        uint64_t userData = 0;
        bool isTrigger = false;
    };

    /// Starts a step's report: forgets the previous step's events.
    void BeginStep();
    /// Reports that `a` and `b` touch this step. A pair may be reported several times (one per
    /// manifold); the first report gives the point and normal, the impulses add up.
    void Touch(const Side& a, const Side& b, const glm::vec3& point, const glm::vec3& normal, float impulse);
    /// Reports that `a` and `b`, both at rest this step, have a contact manifold that nothing changed in
    /// this step, while one of them was not at rest in the previous one: the pair keeps whatever
    /// touching it had and from now on is carried as resting, without being reported again.
    /// Triggers are never carried: their exits must come out in report order.
    void Rest(const Side& a, const Side& b);
    /// Compares this step's pairs with the previous step's (and the resting ones) and fills the event
    /// lists.
    void EndStep();
    /// Stops carrying the resting pairs of which one side is no longer at rest (`stillRests` says, by
    /// id); after EndStep, so that such a pair reported again this step is no enter.
    template <class StillRests>
    void DropResting(const StillRests& stillRests);

    const std::vector<ContactEvent>& ContactEnters() const { return contactEnters_; }
    const std::vector<TriggerEvent>& TriggerEnters() const { return triggerEnters_; }
    const std::vector<TriggerEvent>& TriggerExits() const { return triggerExits_; }

private:
    struct Pair {
        ContactPairKey key;
        Side a;
        Side b;
        glm::vec3 point{0.0f};
        glm::vec3 normal{0.0f};
        float impulse = 0.0f;

        bool IsTrigger() const { return a.isTrigger || b.isTrigger; }
        TriggerEvent AsTriggerEvent() const;
        ContactEvent AsContactEvent() const;
    };
    static ContactPairKey KeyOf(BodyId a, BodyId b);

    bool Touched(const ContactPairKey& key) const;
    void IndexResting();

    // Kept in the order the pairs were first reported, so events come out in a repeatable order.
    // Both steps' lists and tables keep their storage: a steady step allocates nothing.
    std::vector<Pair> pairs_;
    ContactPairTable index_;
    std::vector<Pair> previousPairs_;
    ContactPairTable previousIndex_;
    // Touching pairs whose bodies rest (a prop asleep on the road): kept from step to step untouched.
    std::vector<Pair> resting_;
    ContactPairTable restingIndex_;

    std::vector<ContactEvent> contactEnters_;
    std::vector<TriggerEvent> triggerEnters_;
    std::vector<TriggerEvent> triggerExits_;
};

template <class StillRests>
void ContactTracker::DropResting(const StillRests& stillRests) {
    std::erase_if(resting_,
                  [&](const Pair& pair) { return !stillRests(pair.a.id) || !stillRests(pair.b.id); });
    IndexResting();
}

}  // namespace Engine
