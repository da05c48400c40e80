/*
 * Runs coroutines on behalf of components, from one wait to the next. Start and awaited child
 * routines go through Arm at once and, if unfinished, land in `incoming_`; Tick moves them to
 * `entries_` and resumes those that are Ready. The lists own the coroutine frames, so a finished
 * or stopped entry has to be destroyed explicitly, mostly by Sweep. Keeping new entries out of
 * `entries_` while it is walked keeps references into it valid.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <exception>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Engine {

// Set by Arm while a routine runs, so that `await_transform` can find the scheduler without being
// handed one.
RoutineScheduler* RoutineScheduler::current_ = nullptr;

void Routine::promise_type::unhandled_exception() {
    // A routine must never take the frame loop down: report and let it end.
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Write(std::string("routine failed: ") + e.what());
    } catch (...) {
        Log::Write("routine failed");
    }
}

// Awaiting a child starts it immediately, inside the parent's own resume, and makes it an
// independent entry. The parent suspends even if the child finished at once, so it continues in a
// later frame at the earliest.
std::suspend_always Routine::promise_type::await_transform(Routine child) {
    std::shared_ptr<bool> childDone;
    Routine::Handle handle = child.Release();
    if (handle) {
        // The flag is shared, so the parent's condition can still read it after the child's frame
        // is destroyed.
        childDone = handle.promise().done;
        RoutineScheduler* scheduler = RoutineScheduler::current_;
        assert(scheduler && "a child routine needs a running parent routine");
        // The child belongs to whatever owns the routine being resumed right now.
        RoutineScheduler::Entry entry{handle, scheduler->resumingOwner_};
        scheduler->Arm(entry);
        if (entry.handle.done()) {
            entry.handle.destroy();
        } else {
            scheduler->incoming_.push_back(std::move(entry));
        }
    }
    // Arm reads this wait once the parent has suspended. An empty child leaves `childDone` null,
    // which counts as finished.
    wait = WaitUntil([childDone] { return !childDone || *childDone; });
    return {};
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) {
        handle_.destroy();
    }
}

RoutineScheduler::~RoutineScheduler() {
    for (Entry& e : entries_) {
        e.handle.destroy();
    }
    for (Entry& e : incoming_) {
        e.handle.destroy();
    }
}

void RoutineScheduler::Arm(Entry& entry) {
    // Runs the coroutine to its next wait and records when it may resume.
    RoutineScheduler* previous = current_;
    // Arm nests when a routine awaits a child, so the outer values are saved. Without restoring
    // them, a second child awaited by the parent would find no scheduler or the wrong owner.
    Handle<Component> previousOwner = resumingOwner_;
    current_ = this;
    resumingOwner_ = entry.owner;
    entry.handle.resume();
    current_ = previous;
    resumingOwner_ = previousOwner;
    if (entry.handle.done()) {
        return;
    }
    const RoutineWait& wait = entry.handle.promise().wait;
    // A wait armed in frame 10 is first considered in frame 11, even one of zero seconds. For
    // timed waits, half a second armed at time 2.0 gives `resumeAt` 2.5 on the chosen clock.
    entry.armedFrame = Time::frameCount();
    switch (wait.kind) {
        case RoutineWait::Kind::ScaledTime:
            entry.resumeAt = Time::time() + wait.seconds;
            break;
        case RoutineWait::Kind::RealTime:
            entry.resumeAt = Time::unscaledTime() + wait.seconds;
            break;
        default:
            entry.resumeAt = 0;
            break;
    }
}

bool RoutineScheduler::OwnerAlive(const Entry& entry) {
    const Component* owner = entry.owner.Get();
    return owner && !owner->GetSceneObject().DestroyQueued() && owner->GetSceneObject().ActiveInHierarchy();
}

bool RoutineScheduler::Ready(const Entry& entry) const {
    // Nothing resumes in the frame in which it started waiting.
    if (Time::frameCount() <= entry.armedFrame) {
        return false;
    }
    const RoutineWait& wait = entry.handle.promise().wait;
    switch (wait.kind) {
        case RoutineWait::Kind::ScaledTime:
            return Time::time() >= entry.resumeAt;
        case RoutineWait::Kind::RealTime:
            return Time::unscaledTime() >= entry.resumeAt;
        case RoutineWait::Kind::Until:
            return !wait.condition || wait.condition();
        case RoutineWait::Kind::NextFrame:
            return true;
    }
    return true;
}

void RoutineScheduler::Start(Component& owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) {
        return;
    }
    Entry entry{handle, Handle<Component>(&owner)};
    Arm(entry);
    if (entry.handle.done()) {
        entry.handle.destroy();
        return;
    }
    // Start may be called by a routine that Tick is resuming; pushing to `entries_` here could
    // reallocate it under that entry.
    incoming_.push_back(std::move(entry));
}

void RoutineScheduler::Tick() {
    for (Entry& e : incoming_) {
        entries_.push_back(std::move(e));
    }
    incoming_.clear();
    ticking_ = true;
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        // An inactive owner ends the routine for good: it is marked here and swept below, not
        // paused until reactivation.
        if (e.stopped || !OwnerAlive(e)) {
            e.stopped = true;
            continue;
        }
        if (!Ready(e)) {
            continue;
        }
        Arm(entries_[i]);
        if (entries_[i].handle.done()) {
            entries_[i].stopped = true;
        }
    }
    ticking_ = false;
    Sweep();
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (Entry& e : entries_) {
        if (e.owner.Get() == &owner) {
            e.stopped = true;
        }
    }
    for (Entry& e : incoming_) {
        if (e.owner.Get() == &owner) {
            e.stopped = true;
        }
    }
    // During Tick the entries are just marked, because the caller may be one of these routines and
    // its frame must not be destroyed while it runs.
    if (!ticking_) {
        Sweep();
    }
}

void RoutineScheduler::Sweep() {
    auto drop = [](std::vector<Entry>& list) {
        // The predicate sees each entry once, so destroying the frame inside it happens exactly
        // once before the entry is erased.
        auto end = std::remove_if(list.begin(), list.end(), [](Entry& e) {
            if (e.stopped) {
                e.handle.destroy();
                return true;
            }
            return false;
        });
        list.erase(end, list.end());
    };
    drop(entries_);
    if (!ticking_) {
        drop(incoming_);
    }
}

}  // namespace Engine
