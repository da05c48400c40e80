#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace Engine {

class Component;

/// Runs the routines of one scene between frames. A routine whose owner is destroyed or whose owner's
/// object is inactive is dropped without resuming again.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    /// Runs the routine to its first wait now, then keeps it.
    void Start(Component& owner, Routine routine);
    /// Resumes every routine whose wait is over.
    void Tick();
    void StopAll(const Component& owner);
    size_t Count() const { return entries_.size(); }

private:
    struct Entry {
        Routine::Handle handle;
        Handle<Component> owner;
        float resumeAt = 0;
        int64_t armedFrame = 0;
        bool stopped = false;
    };
    void Arm(Entry& entry);
    bool Ready(const Entry& entry) const;
    static bool OwnerAlive(const Entry& entry);
    void Sweep();

    std::vector<Entry> entries_;
    std::vector<Entry> incoming_;
    Handle<Component> resumingOwner_;
    bool ticking_ = false;
    static RoutineScheduler* current_;
    friend struct Routine::promise_type;
};

}  // namespace Engine
