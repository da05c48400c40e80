#pragma once

#include "engine/tween/PathOptions.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenValue.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include <glm/vec3.hpp>

namespace Engine {

class Sequence;

/// Getter and setter types; the value type is deduced from the end value alone, so lambdas fit.
template <class T>
using TweenGetter = std::type_identity_t<std::function<T()>>;
template <class T>
using TweenSetter = std::type_identity_t<std::function<void(T)>>;

/// Owns and updates every tween. The frame loop calls `Update` once per frame, after the routines.
/// Creation functions return the new tween for fluent set-up; it first moves in the next `Update`.
/// Tweens created or killed from callbacks during `Update` are safe: new ones wait for the next
/// update, killed ones stop at once and are released after the pass. Released tweens are kept and
/// reused, so a game that keeps starting short tweens stops allocating once it has as many as it
/// runs at once (getters and setters whose captures outgrow std::function's own room aside).
class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    /// Makes room for `count` tweens alive at once, built now rather than in play.
    void Reserve(size_t count);

    /// Advances every top-level tween by `scaledDt` (game time) or `unscaledDt` (real time), seconds.
    void Update(float scaledDt, float unscaledDt);

    /// From the getter's value at the start to `end` over `duration` seconds.
    template <TweenValue T>
    Tween& To(TweenGetter<T> getter, TweenSetter<T> setter, T end, float duration);
    /// From `start` to `end`; the current value is not read.
    template <TweenValue T>
    Tween& FromTo(T start, T end, TweenSetter<T> setter, float duration);
    /// Punches the value by `amount` and back with `vibrato` swings and `elasticity` (0..1) of swing
    /// back; ends exactly at the start value. Linear ease unless set.
    template <OffsetValue T>
    Tween& Punch(TweenGetter<T> getter, TweenSetter<T> setter, T amount, float duration, int vibrato = 10,
                 float elasticity = 1.0f);
    /// Shakes the value within ±`strength` through `vibrato` random offsets, fading out, ending at the
    /// start. `seed` picks the offsets so runs repeat. Linear ease unless set.
    template <OffsetValue T>
    Tween& Shake(TweenGetter<T> getter, TweenSetter<T> setter, T strength, float duration, int vibrato = 10,
                 uint32_t seed = 0);
    /// Moves a position through `points`; with a getter the path starts at the current position.
    Tween& Path(TweenGetter<glm::vec3> getter, TweenSetter<glm::vec3> setter, std::vector<glm::vec3> points,
                float duration, PathOptions options = {});
    /// An empty sequence; see `Sequence`.
    Sequence& CreateSequence();
    /// Calls `callback` once after `seconds` (real seconds if `unscaled`), as a completion callback.
    Tween& DelayedCall(float seconds, Tween::Callback callback, bool unscaled = false);

    /// Kills every tween whose target is `target`; with `complete` they jump to their end first.
    /// Returns how many were killed.
    int KillAll(const void* target, bool complete = false);
    /// Kills every tween (scene teardown).
    void KillEverything(bool complete = false);
    /// Tweens alive, waiting or running, sequence children included.
    int Count() const;

private:
    template <class TweenType>
    TweenType& Add(std::shared_ptr<TweenType> tween);
    /// A plain tween, reused from `spare_` when one is there.
    Tween& Acquire(float duration, Ease ease);
    static std::shared_ptr<Tween> NewSpare();
    void FreeDead();
    void Recycle(std::shared_ptr<Tween> tween);

    std::vector<std::shared_ptr<Tween>> tweens_;
    // Dead tweens are moved here and released after `tweens_` is consistent again, because their
    // callbacks' captures may call back into the manager as they are destroyed.
    std::vector<std::shared_ptr<Tween>> graveyard_;
    // Released plain tweens waiting for reuse.
    std::vector<std::shared_ptr<Tween>> spare_;
    bool updating_ = false;
};

}  // namespace Engine
