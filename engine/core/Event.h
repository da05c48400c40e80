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
        entries_.push_back({owner.Lifetime(), &owner, std::move(callback)});
    }
    void Unsubscribe(const Object& owner) {
        std::erase_if(entries_, [&](const Entry& e) { return e.owner == &owner || e.life.expired(); });
    }
    /// Calls every live subscriber, in subscription order, over a copy so that callbacks may subscribe
    /// or unsubscribe safely.
    void Invoke(Args... args) {
        std::erase_if(entries_, [](const Entry& e) { return e.life.expired(); });
        const std::vector<Entry> snapshot = entries_;
        for (const Entry& e : snapshot) {
            if (!e.life.expired()) {
                e.callback(args...);
            }
        }
    }
    size_t Count() const {
        size_t n = 0;
        for (const Entry& e : entries_) {
            n += e.life.expired() ? 0 : 1;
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
    std::vector<Entry> entries_;
};

}  // namespace Engine
