#pragma once

#include "engine/tween/Ease.h"
#include "engine/tween/TweenCallback.h"
#include "engine/tween/TweenHandle.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

namespace Engine {

class TweenTrack;

enum class LoopType {
    Restart,  ///< every pass runs start to end
    Yoyo,     ///< passes alternate forwards and backwards
};

/// One animation owned by a `TweenManager`. The manager returns it by reference for fluent set-up
/// right after creation; keep the `TweenHandle`, not the reference, because the manager reuses the
/// tween for a later one once it has ended. Time runs only while the manager updates; the tween
/// starts (reads its start value, fires OnStart) when its delay has passed.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    using Callback = TweenCallback;

    /// Made by `TweenManager`, without a track until one is emplaced (a tween that only keeps time).
    Tween(float duration, Ease ease);
    virtual ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    /// Seconds to wait before starting.
    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);
    /// Number of passes, -1 for endless.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    /// Runs on real time, unaffected by time scale and slow motion.
    Tween& SetUnscaled(bool unscaled = true);
    /// Key for `TweenManager::KillAll(target)`; usually the animated object. Never dereferenced.
    Tween& SetTarget(const void* target);
    /// The tween dies silently (no further writes, no callbacks) once `owner` has expired.
    Tween& SetLifetime(std::weak_ptr<const void> owner);
    /// Fires once, when the delay has passed and the start value has been read.
    Tween& OnStart(Callback callback);
    /// Fires after every write.
    Tween& OnUpdate(Callback callback);
    /// Fires once, after the final value has been written; never after a plain Kill.
    Tween& OnComplete(Callback callback);

    TweenHandle Handle() { return TweenHandle(weak_from_this(), generation_); }
    operator TweenHandle() { return Handle(); }  // NOLINT: lets `TweenHandle h = tweens.To(...)...;` read

    /// See `TweenHandle::Kill`.
    void Kill(bool complete = false);
    bool IsActive() const { return !dead_; }
    bool IsStarted() const { return started_; }

    float Duration() const { return duration_; }
    float Delay() const { return delay_; }
    /// Delay plus all passes; one pass counts for endless loops.
    double TotalDuration() const;
    const void* Target() const { return target_; }
    bool IsUnscaled() const { return unscaled_; }

protected:
    /// Room for the largest track (a path) inside the tween, so that making one allocates nothing.
    static constexpr size_t TRACK_BYTES = 192;

    /// Builds the tween's track in place, replacing any it had.
    template <class TrackType, class... Args>
    TrackType& EmplaceTrack(Args&&... args) {
        static_assert(sizeof(TrackType) <= TRACK_BYTES && alignof(TrackType) <= alignof(std::max_align_t),
                      "the track does not fit the tween's storage; raise TRACK_BYTES");
        DestroyTrack();
        auto* track = new (trackStorage_) TrackType(std::forward<Args>(args)...);
        track_ = track;
        return *track;
    }

    float duration_;

private:
    friend class TweenManager;
    friend class TweenHandle;
    friend class Sequence;
    friend class SequenceTrack;

    /// Adds `dt` seconds and updates (top-level tweens).
    void Advance(float dt);
    /// Moves to `time` seconds since creation, delay included; sequences also move backwards.
    void Seek(double time);
    /// Back to the first pass for a restarting sequence; start values are kept.
    void Rewind();
    bool InSequence() const { return inSequence_; }
    void SetInSequence() { inSequence_ = true; }

    /// Clears everything a finished tween holds (track, callbacks, owner) so it can be reused.
    void Release();
    /// Makes a released tween new again; handles to its earlier use stay inactive.
    void Reuse(float duration, Ease ease);
    void DestroyTrack();

    void Start();
    bool Expired() const;
    void ApplyAt(double activeTime, bool finished);
    void Finish();
    void MarkDead();
    bool Fire(const Callback& callback);

    alignas(std::max_align_t) std::byte trackStorage_[TRACK_BYTES];
    TweenTrack* track_ = nullptr;
    Ease ease_;
    float delay_ = 0.0f;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    bool unscaled_ = false;
    const void* target_ = nullptr;
    std::weak_ptr<const void> owner_;
    bool hasOwner_ = false;
    Callback onStart_;
    Callback onUpdate_;
    Callback onComplete_;

    double elapsed_ = 0.0;
    int64_t pass_ = 0;
    bool started_ = false;
    bool completed_ = false;
    bool dead_ = false;
    bool inSequence_ = false;
    // Set by the manager for the plain tweens it reuses.
    bool recyclable_ = false;
    // Counts reuses, so that a handle kept from an earlier use is told apart.
    uint32_t generation_ = 0;
};

}  // namespace Engine
