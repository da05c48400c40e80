#pragma once

#include <cstddef>
#include <functional>
#include <unordered_map>
#include <utility>

#include "engine/core/Handle.h"

namespace Engine {

/// State a renderer keeps per component between frames (GPU meshes, particle and trail simulations),
/// dropped once the component is gone. Entries are keyed by address and guarded by a handle, so a new
/// component that reuses a destroyed one's address never inherits its state.
template <class C, class V>
class ComponentCache {
public:
    /// `release` runs on an entry's value just before the entry is dropped.
    explicit ComponentCache(std::function<void(V&)> release = nullptr) : release_(std::move(release)) {}
    ~ComponentCache() { Clear(); }
    ComponentCache(const ComponentCache&) = delete;
    ComponentCache& operator=(const ComponentCache&) = delete;

    /// The entry of `component`, default-constructed on first use; `created` tells whether it is new.
    V& Get(C& component, bool* created = nullptr) {
        auto [it, inserted] = entries_.try_emplace(&component);
        if (!inserted && it->second.owner.Get() != &component) {
            Drop(it->second);
            it->second = Entry{};
            inserted = true;
        }
        if (inserted) {
            it->second.owner = Handle<C>(&component);
        }
        if (created) {
            *created = inserted;
        }
        return it->second.value;
    }

    /// Drops the entries whose component was destroyed; returns how many went.
    size_t Sweep() {
        size_t dropped = 0;
        for (auto it = entries_.begin(); it != entries_.end();) {
            if (it->second.owner) {
                ++it;
                continue;
            }
            Drop(it->second);
            it = entries_.erase(it);
            ++dropped;
        }
        return dropped;
    }

    void Clear() {
        for (auto& [key, entry] : entries_) {
            Drop(entry);
        }
        entries_.clear();
    }

    size_t Size() const { return entries_.size(); }

private:
    struct Entry {
        Handle<C> owner;
        V value{};
    };

    void Drop(Entry& entry) {
        if (release_) {
            release_(entry.value);
        }
    }

    std::unordered_map<const C*, Entry> entries_;
    std::function<void(V&)> release_;
};

}  // namespace Engine
