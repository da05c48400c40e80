#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace Engine {

/// A tween's callback, kept inside the tween: std::function puts anything larger than two pointers
/// on the heap, and callbacks that capture a component handle or two are the common case. Holds
/// any callable of up to CAPACITY bytes (a handle and a std::function; a larger one does not
/// compile); move-only.
class TweenCallback {
public:
    static constexpr size_t CAPACITY = 64;

    TweenCallback() = default;
    TweenCallback(std::nullptr_t) {}  // NOLINT: lets OnComplete(nullptr) clear the callback
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, TweenCallback> &&
                                                std::is_invocable_v<std::decay_t<F>&>>>
    TweenCallback(F&& callable) {  // NOLINT: implicit so a lambda passes where a callback is asked
        using Stored = std::decay_t<F>;
        static_assert(sizeof(Stored) <= CAPACITY && alignof(Stored) <= alignof(std::max_align_t),
                      "the callback's captures do not fit; capture less or raise CAPACITY");
        // An empty std::function stays an empty callback rather than one that throws when called.
        if constexpr (std::is_constructible_v<bool, const Stored&>) {
            if (!static_cast<bool>(callable)) {
                return;
            }
        }
        new (storage_) Stored(std::forward<F>(callable));
        ops_ = &OPS<Stored>;
    }
    TweenCallback(TweenCallback&& other) noexcept { TakeFrom(other); }
    TweenCallback& operator=(TweenCallback&& other) noexcept {
        if (this != &other) {
            Reset();
            TakeFrom(other);
        }
        return *this;
    }
    TweenCallback(const TweenCallback&) = delete;
    TweenCallback& operator=(const TweenCallback&) = delete;
    ~TweenCallback() { Reset(); }

    explicit operator bool() const { return ops_ != nullptr; }
    void operator()() const { ops_->call(storage_); }

private:
    struct Ops {
        void (*call)(void* callable);
        void (*moveTo)(void* from, void* to);
        void (*destroy)(void* callable);
    };
    template <class F>
    static constexpr Ops OPS = {
        [](void* callable) { (*static_cast<F*>(callable))(); },
        [](void* from, void* to) {
            new (to) F(std::move(*static_cast<F*>(from)));
            static_cast<F*>(from)->~F();
        },
        [](void* callable) { static_cast<F*>(callable)->~F(); },
    };

    void Reset() {
        if (ops_) {
            // Cleared first: the captures' destructors may reach this callback again.
            const Ops* ops = std::exchange(ops_, nullptr);
            ops->destroy(storage_);
        }
    }
    void TakeFrom(TweenCallback& other) {
        if (other.ops_) {
            other.ops_->moveTo(other.storage_, storage_);
            ops_ = std::exchange(other.ops_, nullptr);
        }
    }

    // Mutable: calling a callable may change its captures, as a std::function allows.
    alignas(std::max_align_t) mutable std::byte storage_[CAPACITY];
    const Ops* ops_ = nullptr;
};

}  // namespace Engine
