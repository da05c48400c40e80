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

    void Subscribe(const Object& owner, Callback callback) {
        entries_.push_back(
            std::make_shared<const Entry>(Entry{owner.Lifetime(), &owner, std::move(callback)}));
    }
    void Unsubscribe(const Object& owner) {
        std::erase_if(entries_, [&](const EntryRef& e) { return e->owner == &owner || e->life.expired(); });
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
    using EntryRef = std::shared_ptr<const Entry>;

    static void Call(const std::vector<EntryRef>& entries, Args... args) {
        for (const EntryRef& e : entries) {
            if (!e->life.expired()) {
                e->callback(args...);
            }
        }
    }

    std::vector<EntryRef> entries_;
    std::vector<EntryRef> snapshot_;
    bool invoking_ = false;
};

}  // namespace Engine
