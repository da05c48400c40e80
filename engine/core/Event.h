#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {

/// A list of subscribers. Each subscription is tied to an owner object and leaves by itself when the
/// owner is destroyed, so invoking never calls into a dead component.
template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    /// Entries left behind by Unsubscribe are reused, and the snapshot is sized for every subscriber,
    /// so that a subscriber that comes and goes during play does not touch the heap once it has.
    void Subscribe(const Object& owner, Callback callback) {
        EntryRef entry;
        if (spare_.empty()) {
            entry = std::make_shared<Entry>();
        } else {
            entry = std::move(spare_.back());
            spare_.pop_back();
        }
        *entry = Entry{owner.Lifetime(), &owner, std::move(callback)};
        entries_.push_back(std::move(entry));
        if (!invoking_) {
            snapshot_.reserve(entries_.capacity());
        }
    }
    void Unsubscribe(const Object& owner) {
        size_t kept = 0;
        for (size_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i]->owner == &owner || entries_[i]->life.expired()) {
                Retire(std::move(entries_[i]));
            } else if (kept++ != i) {
                entries_[kept - 1] = std::move(entries_[i]);
            }
        }
        entries_.resize(kept);
    }
    /// Calls every live subscriber, in subscription order, over a snapshot of the list so that callbacks
    /// may subscribe or unsubscribe safely. The snapshot's storage is kept for the next call, so that an
    /// event fired every frame does not touch the heap.
    void Invoke(Args... args) {
        std::erase_if(entries_, [](const EntryRef& e) { return e->life.expired(); });
        if (invoking_) {
            const std::vector<EntryRef> nested = entries_;
            Call(nested, args...);
            return;
        }
        struct Guard {
            Event& event;
            ~Guard() {
                event.snapshot_.clear();
                event.invoking_ = false;
            }
        } guard{*this};
        invoking_ = true;
        snapshot_.assign(entries_.begin(), entries_.end());
        Call(snapshot_, args...);
    }
    size_t Count() const {
        size_t n = 0;
        for (const EntryRef& e : entries_) {
            n += e->life.expired() ? 0 : 1;
        }
        return n;
    }
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        std::weak_ptr<const void> life;
        const Object* owner;
        Callback callback;
    };
    // Shared, so a snapshot is a copy of pointers and keeps a callback alive while it runs.
    using EntryRef = std::shared_ptr<Entry>;

    /// Keeps a removed entry for reuse unless a running snapshot still calls it.
    void Retire(EntryRef entry) {
        if (entry.use_count() == 1) {
            entry->callback = nullptr;
            entry->life.reset();
            spare_.push_back(std::move(entry));
        }
    }

    static void Call(const std::vector<EntryRef>& entries, Args... args) {
        for (const EntryRef& e : entries) {
            if (!e->life.expired()) {
                e->callback(args...);
            }
        }
    }

    std::vector<EntryRef> entries_;
    std::vector<EntryRef> snapshot_;
    std::vector<EntryRef> spare_;
    bool invoking_ = false;
};

}  // namespace Engine
