#include "engine/physics/ContactTracker.h"

#include <algorithm>
#include <utility>

namespace Engine {

size_t ContactTracker::PairKeyHash::operator()(const PairKey& key) const {
    const uint64_t mixed =
        key.low * 0x9E3779B97F4A7C15ull ^ (key.high + 0x632BE59BD9B4E019ull + (key.low << 6));
    return static_cast<size_t>(mixed ^ (mixed >> 29));
}

ContactTracker::PairKey ContactTracker::KeyOf(BodyId a, BodyId b) {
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
    index_.clear();
    contactEnters_.clear();
    triggerEnters_.clear();
    triggerExits_.clear();
}

void ContactTracker::Touch(const Side& a, const Side& b, const glm::vec3& point, const glm::vec3& normal,
                           float impulse) {
    const PairKey key = KeyOf(a.id, b.id);
    const auto [it, added] = index_.try_emplace(key, pairs_.size());
    if (added) {
        pairs_.push_back({key, a, b, point, normal, impulse});
    } else {
        pairs_[it->second].impulse += impulse;
    }
}

void ContactTracker::EndStep() {
    for (const Pair& pair : pairs_) {
        if (previousIndex_.contains(pair.key)) {
            continue;
        }
        if (pair.IsTrigger()) {
            triggerEnters_.push_back(pair.AsTriggerEvent());
        } else {
            contactEnters_.push_back(pair.AsContactEvent());
        }
    }
    for (const Pair& pair : previousPairs_) {
        if (pair.IsTrigger() && !index_.contains(pair.key)) {
            triggerExits_.push_back(pair.AsTriggerEvent());
        }
    }
}

}  // namespace Engine
