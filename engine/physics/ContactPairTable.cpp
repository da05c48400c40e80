#include "engine/physics/ContactPairTable.h"

#include <algorithm>
#include <utility>

namespace Engine {

namespace {

constexpr size_t MIN_SLOTS = 64;

}  // namespace

size_t ContactPairTable::Hash(const ContactPairKey& key) {
    // Body keys differ mostly in their upper halves (slot indices) while the table indexes by the low
    // bits, so both keys go through a full 64-bit mix.
    uint64_t mixed = key.low * 0x9E3779B97F4A7C15ull ^ key.high * 0xC2B2AE3D27D4EB4Full;
    mixed ^= mixed >> 31;
    mixed *= 0xBF58476D1CE4E5B9ull;
    mixed ^= mixed >> 29;
    return static_cast<size_t>(mixed);
}

void ContactPairTable::Clear() {
    size_ = 0;
    if (++round_ == 0) {
        // The round counter wrapped: stale slots could look current, so wipe them once.
        for (Slot& slot : slots_) {
            slot.round = 0;
        }
        round_ = 1;
    }
}

uint32_t ContactPairTable::Find(const ContactPairKey& key) const {
    if (slots_.empty()) {
        return NONE;
    }
    const size_t mask = slots_.size() - 1;
    for (size_t i = Hash(key) & mask;; i = (i + 1) & mask) {
        const Slot& slot = slots_[i];
        if (slot.round != round_) {
            return NONE;
        }
        if (slot.key == key) {
            return slot.index;
        }
    }
}

uint32_t ContactPairTable::FindOrInsert(const ContactPairKey& key, uint32_t index) {
    // At most half full, so probes stay short and always reach a free slot.
    if (2 * (size_ + 1) > slots_.size()) {
        Grow();
    }
    const size_t mask = slots_.size() - 1;
    for (size_t i = Hash(key) & mask;; i = (i + 1) & mask) {
        Slot& slot = slots_[i];
        if (slot.round != round_) {
            slot = {key, index, round_};
            size_++;
            return NONE;
        }
        if (slot.key == key) {
            return slot.index;
        }
    }
}

void ContactPairTable::Grow() {
    std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(std::max(MIN_SLOTS, 2 * slots_.size())));
    const uint32_t oldRound = round_;
    round_ = 1;
    size_ = 0;
    for (const Slot& slot : old) {
        if (slot.round == oldRound) {
            FindOrInsert(slot.key, slot.index);
        }
    }
}

}  // namespace Engine
