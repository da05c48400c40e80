#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

/// Internal to the physics module: an unordered pair of bodies, by their id keys (low key first).
struct ContactPairKey {
    uint64_t low = 0;
    uint64_t high = 0;
    friend bool operator==(const ContactPairKey&, const ContactPairKey&) = default;
};

/// Internal to the physics module: finds a pair's place in a step's pair list. Open addressing over
/// storage kept from step to step, so a step of the same contacts as the last allocates nothing.
class ContactPairTable {
public:
    static constexpr uint32_t NONE = UINT32_MAX;

    /// Forgets every entry; keeps the storage.
    void Clear();
    /// The index stored for `key`, or NONE.
    uint32_t Find(const ContactPairKey& key) const;
    /// The index stored for `key`; when there is none, stores `index` and returns NONE.
    uint32_t FindOrInsert(const ContactPairKey& key, uint32_t index);
    size_t Size() const { return size_; }

private:
    struct Slot {
        ContactPairKey key;
        uint32_t index = 0;
        /// The slot holds an entry when this equals the table's current round.
        uint32_t round = 0;
    };

    static size_t Hash(const ContactPairKey& key);
    void Grow();

    std::vector<Slot> slots_;
    uint32_t round_ = 1;
    size_t size_ = 0;
};

}  // namespace Engine
