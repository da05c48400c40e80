/*
 * Turns the touching pairs reported during a step into enter and exit events by comparing them
 * with the previous step's pairs. BeginStep moves the current list and index to the previous side,
 * Touch and Rest collect reports, and EndStep fills the event lists. Each index maps a pair key to
 * a position in its list, so list and table must change together.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>
#include <utility>

namespace Engine {

ContactTracker::ContactTracker() {
    contactEnters_.reserve(EVENT_ROOM);
    triggerEnters_.reserve(EVENT_ROOM);
    triggerExits_.reserve(EVENT_ROOM);
}

ContactPairKey ContactTracker::KeyOf(BodyId a, BodyId b) {
    const uint64_t ka = a.Key();
    const uint64_t kb = b.Key();
    return {std::min(ka, kb), std::max(ka, kb)};
}

TriggerEvent ContactTracker::Pair::AsTriggerEvent() const {
    const Side& trigger = a.isTrigger ? a : b;
    const Side& other = a.isTrigger ? b : a;
    return {trigger.id, other.id, trigger.userData, other.userData};
}

ContactEvent ContactTracker::Pair::AsContactEvent() const {
    return {a.id, b.id, a.userData, b.userData, point, normal, impulse};
}

void ContactTracker::BeginStep() {
    std::swap(pairs_, previousPairs_);
    std::swap(index_, previousIndex_);
    pairs_.clear();
    index_.Clear();
    contactEnters_.clear();
    triggerEnters_.clear();
    triggerExits_.clear();
}

void ContactTracker::Touch(const Side& a, const Side& b, const glm::vec3& point, const glm::vec3& normal,
                           float impulse) {
    const ContactPairKey key = KeyOf(a.id, b.id);
    // The offered index is where push_back will put a new pair: with three pairs stored, a new key
    // gets 3.
    const uint32_t known = index_.FindOrInsert(key, static_cast<uint32_t>(pairs_.size()));
    if (known == ContactPairTable::NONE) {
        pairs_.push_back({key, a, b, point, normal, impulse});
    } else {
        pairs_[known].impulse += impulse;
    }
}

void ContactTracker::Rest(const Side& a, const Side& b) {
    const ContactPairKey key = KeyOf(a.id, b.id);
    const uint32_t previous = previousIndex_.Find(key);
    // The order matters: inserting before the previous-step check could leave an index entry with
    // no pair behind it. The insert also keeps a second manifold from adding the pair twice.
    if (previous != ContactPairTable::NONE &&
        restingIndex_.FindOrInsert(key, static_cast<uint32_t>(resting_.size())) == ContactPairTable::NONE) {
        resting_.push_back(previousPairs_[previous]);
    }
}

bool ContactTracker::Touched(const ContactPairKey& key) const {
    // A carried pair may be absent from the previous list, so that list alone would make it enter
    // again on waking.
    return previousIndex_.Find(key) != ContactPairTable::NONE ||
           restingIndex_.Find(key) != ContactPairTable::NONE;
}

// Erasing from resting_ shifts the later pairs, so their stored positions must be rebuilt.
void ContactTracker::IndexResting() {
    restingIndex_.Clear();
    for (size_t i = 0; i < resting_.size(); ++i) {
        restingIndex_.FindOrInsert(resting_[i].key, static_cast<uint32_t>(i));
    }
}

void ContactTracker::EndStep() {
    for (const Pair& pair : pairs_) {
        if (Touched(pair.key)) {
            continue;
        }
        if (pair.IsTrigger()) {
            triggerEnters_.push_back(pair.AsTriggerEvent());
        } else {
            contactEnters_.push_back(pair.AsContactEvent());
        }
    }
    for (const Pair& pair : previousPairs_) {
        if (pair.IsTrigger() && index_.Find(pair.key) == ContactPairTable::NONE) {
            triggerExits_.push_back(pair.AsTriggerEvent());
        }
    }
}

}  // namespace Engine
