#pragma once

#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace Engine {

/// A non-owning reference that knows when its target is gone: Get() returns null after the target
/// was destroyed, so code that keeps a handle across frames never touches freed memory.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : target_(target) {
        if (target) {
            life_ = static_cast<const Object*>(target)->Lifetime();
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.Get())) {}

    /// The target, or null once it is destroyed (or if there never was one).
    T* Get() const { return life_.expired() ? nullptr : target_; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& other) const { return Get() == other.Get(); }
    void Reset() { *this = Handle(); }

private:
    T* target_ = nullptr;
    std::weak_ptr<const void> life_;
};

}  // namespace Engine
