#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <utility>

namespace Engine {

/// What a suspended routine waits for before the scheduler resumes it.
struct RoutineWait {
    enum class Kind { NextFrame, ScaledTime, RealTime, Until };
    Kind kind = Kind::NextFrame;
    float seconds = 0;
    std::function<bool()> condition;
};

/// A timed routine: a C++20 coroutine that waits with `co_await Wait(s)`, `co_await WaitRealtime(s)`,
/// `co_await NextFrame()`, `co_await WaitUntil(f)` or `co_await` another Routine (which then runs to its
/// end first). Start it with Component::StartRoutine; it ends with its owner.
/// Write routines as member or free functions taking arguments by value: a capturing lambda's captures
/// live in the lambda object, not in the coroutine frame, and dangle once the lambda is gone.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::shared_ptr<bool> done = std::make_shared<bool>(false);

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            *done = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(RoutineWait w) {
            wait = std::move(w);
            return {};
        }
        /// Awaiting a child routine: the child joins the same owner and the parent waits for its end.
        std::suspend_always await_transform(Routine child);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    /// Hands the coroutine over to a scheduler.
    Handle Release() { return std::exchange(handle_, {}); }
    bool Valid() const { return static_cast<bool>(handle_); }

private:
    Handle handle_;
};

/// Waits `seconds` of scaled game time.
inline RoutineWait Wait(float seconds) {
    return {RoutineWait::Kind::ScaledTime, seconds, {}};
}
/// Waits `seconds` of real time, unaffected by the time scale.
inline RoutineWait WaitRealtime(float seconds) {
    return {RoutineWait::Kind::RealTime, seconds, {}};
}
/// Resumes on the next frame.
inline RoutineWait NextFrame() {
    return {RoutineWait::Kind::NextFrame, 0, {}};
}
/// Resumes on the first frame on which `condition` holds.
inline RoutineWait WaitUntil(std::function<bool()> condition) {
    return {RoutineWait::Kind::Until, 0, std::move(condition)};
}

}  // namespace Engine
