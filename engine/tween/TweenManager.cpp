/*
 * Owns the running tweens and a pool of spare ones. The factory methods take a spare through
 * Acquire, build a track inside it and return it for set-up; Update then advances the top-level
 * tweens, while children move through their sequence. Killing only marks a tween dead: it stays in
 * tweens_ until FreeDead, at the end of Update, moves it to graveyard_ and Recycle returns it to
 * the pool or drops it. Callbacks and capture destructors may call back into the manager, which is
 * why loops go by index and lists are changed in a fixed order.
 */
#include "engine/tween/TweenManager.h"

#include "engine/tween/PathTrack.h"
#include "engine/tween/PunchTrack.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/ShakeTrack.h"
#include "engine/tween/ValueTrack.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace Engine {

TweenManager::TweenManager() = default;

TweenManager::~TweenManager() {
    // Sequences own their children too; clearing the list breaks no cycle but frees everything now.
    for (const std::shared_ptr<Tween>& tween : tweens_) {
        // Marked directly, without OnKilled; a handle used by a capture's destructor during the
        // clean-up then finds the tween inactive.
        tween->dead_ = true;
    }
    // Swapped out first, so a destructor that calls back into the manager does not walk the list
    // being cleared.
    graveyard_.swap(tweens_);
    graveyard_.clear();
    spare_.clear();
}

void TweenManager::Reserve(size_t count) {
    tweens_.reserve(count);
    graveyard_.reserve(count);
    spare_.reserve(count);
    while (spare_.size() < count) {
        spare_.push_back(NewSpare());
    }
}

std::shared_ptr<Tween> TweenManager::NewSpare() {
    auto tween = std::make_shared<Tween>(0.0f, Ease());
    tween->recyclable_ = true;
    return tween;
}

void TweenManager::Update(float scaledDt, float unscaledDt) {
    assert(!updating_ && "TweenManager::Update called from a tween callback");
    updating_ = true;
    // Only the tweens that existed when the pass began; the vector may grow while callbacks run.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        // The raw pointer outlives a growing vector, since the tween itself does not move and dead
        // ones leave the list only in FreeDead.
        Tween* tween = tweens_[i].get();
        if (!tween->dead_ && !tween->InSequence()) {
            tween->Advance(tween->IsUnscaled() ? unscaledDt : scaledDt);
        }
    }
    updating_ = false;
    FreeDead();
}

// Closes the gaps in place and keeps the order: from live A, dead B, live C, C moves to slot 1 and
// the list shrinks to 2. The dead are all moved out before the first one is released, so
// destructors see a complete tweens_.
void TweenManager::FreeDead() {
    size_t kept = 0;
    for (std::shared_ptr<Tween>& tween : tweens_) {
        if (tween->dead_) {
            graveyard_.push_back(std::move(tween));
        } else {
            tweens_[kept++] = std::move(tween);
        }
    }
    tweens_.resize(kept);
    // By index: releasing runs the captures' destructors, which may start or kill tweens.
    for (size_t i = 0; i < graveyard_.size(); ++i) {
        Recycle(std::move(graveyard_[i]));
    }
    graveyard_.clear();
}

void TweenManager::Recycle(std::shared_ptr<Tween> tween) {
    // A sequence still holding its child, or a handle's caller in the middle of a Kill, keeps the
    // tween; it is simply dropped then. Sequences themselves are not reused.
    if (!tween->recyclable_ || tween.use_count() > 1) {
        return;
    }
    // Released before it joins the pool, because a capture's destructor may start a tween and
    // Acquire must not hand out this one halfway through. dead_ stays true until Reuse, so old
    // handles still report inactive.
    tween->Release();
    spare_.push_back(std::move(tween));
}

template <class TweenType>
TweenType& TweenManager::Add(std::shared_ptr<TweenType> tween) {
    TweenType& added = *tween;
    tweens_.push_back(std::move(tween));
    return added;
}

// The tween goes to the end of tweens_, so one made by a callback during Update lies past that
// pass's count and first advances in the next Update.
Tween& TweenManager::Acquire(float duration, Ease ease) {
    if (spare_.empty()) {
        spare_.push_back(NewSpare());
    }
    std::shared_ptr<Tween> tween = std::move(spare_.back());
    spare_.pop_back();
    tween->Reuse(duration, std::move(ease));
    return Add(std::move(tween));
}

template <TweenValue T>
Tween& TweenManager::To(TweenGetter<T> getter, TweenSetter<T> setter, T end, float duration) {
    Tween& tween = Acquire(duration, Ease());
    // No start value is given, only the getter to read it with; FromTo does the opposite.
    tween.EmplaceTrack<ValueTrack<T>>(std::move(getter), std::move(setter), std::nullopt, end);
    return tween;
}

template <TweenValue T>
Tween& TweenManager::FromTo(T start, T end, TweenSetter<T> setter, float duration) {
    Tween& tween = Acquire(duration, Ease());
    tween.EmplaceTrack<ValueTrack<T>>(nullptr, std::move(setter), start, end);
    return tween;
}

template <OffsetValue T>
Tween& TweenManager::Punch(TweenGetter<T> getter, TweenSetter<T> setter, T amount, float duration,
                           int vibrato, float elasticity) {
    // Linear, because PunchWave shapes the motion itself and expects plain progress.
    Tween& tween = Acquire(duration, EaseType::Linear);
    tween.EmplaceTrack<PunchTrack<T>>(std::move(getter), std::move(setter), amount, vibrato, elasticity);
    return tween;
}

template <OffsetValue T>
Tween& TweenManager::Shake(TweenGetter<T> getter, TweenSetter<T> setter, T strength, float duration,
                           int vibrato, uint32_t seed) {
    Tween& tween = Acquire(duration, EaseType::Linear);
    // At least one point: with 0 the track would hold just its two zero offsets and not move, and
    // a count such as -5 would become a huge unsigned size in its reserve call.
    tween.EmplaceTrack<ShakeTrack<T>>(std::move(getter), std::move(setter), strength, std::max(vibrato, 1),
                                      seed);
    return tween;
}

Tween& TweenManager::Path(TweenGetter<glm::vec3> getter, TweenSetter<glm::vec3> setter,
                          std::vector<glm::vec3> points, float duration, PathOptions options) {
    Tween& tween = Acquire(duration, Ease());
    tween.EmplaceTrack<PathTrack>(std::move(getter), std::move(setter), std::move(points),
                                  std::move(options));
    return tween;
}

// Built anew each time, as the pool holds plain tweens only. Its duration is 0 until something is
// added, so an empty one finishes at the next Update.
Sequence& TweenManager::CreateSequence() {
    return Add(std::make_shared<Sequence>());
}

// Needs no track: Seek returns early until the delay has passed, then a duration of 0 counts as
// finished at once and OnComplete fires. With `seconds` at 0 or below, that happens in the next
// Update.
Tween& TweenManager::DelayedCall(float seconds, Tween::Callback callback, bool unscaled) {
    Tween& tween = Acquire(0.0f, EaseType::Linear);
    return tween.SetDelay(seconds).SetUnscaled(unscaled).OnComplete(std::move(callback));
}

// Children of sequences are matched as well. A null `target` matches the tweens that never had one
// set, since target_ starts as null.
int TweenManager::KillAll(const void* target, bool complete) {
    int killed = 0;
    // Only the tweens that exist now; completing one runs callbacks that may add more.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        // A copy, not a reference: callbacks run by Kill may add tweens and make the vector
        // reallocate.
        const std::shared_ptr<Tween> tween = tweens_[i];
        if (!tween->dead_ && tween->Target() == target) {
            tween->Kill(complete);
            ++killed;
        }
    }
    return killed;
}

void TweenManager::KillEverything(bool complete) {
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        const std::shared_ptr<Tween> tween = tweens_[i];
        // Children are left to their sequence, which with `complete` first moves them to their end
        // and then kills them through OnKilled.
        if (!tween->InSequence()) {
            tween->Kill(complete);
        }
    }
}

// Includes children of sequences, but not killed tweens still waiting for FreeDead.
int TweenManager::Count() const {
    return static_cast<int>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& tween) { return !tween->dead_; }));
}

// The template bodies are in a .cpp, so other sources can link only against the types listed here;
// a new value type needs its own line for each method it uses.
template Tween& TweenManager::To<float>(TweenGetter<float>, TweenSetter<float>, float, float);
template Tween& TweenManager::To<int>(TweenGetter<int>, TweenSetter<int>, int, float);
template Tween& TweenManager::To<glm::vec2>(TweenGetter<glm::vec2>, TweenSetter<glm::vec2>, glm::vec2, float);
template Tween& TweenManager::To<glm::vec3>(TweenGetter<glm::vec3>, TweenSetter<glm::vec3>, glm::vec3, float);
template Tween& TweenManager::To<glm::vec4>(TweenGetter<glm::vec4>, TweenSetter<glm::vec4>, glm::vec4, float);
template Tween& TweenManager::FromTo<float>(float, float, TweenSetter<float>, float);
template Tween& TweenManager::FromTo<int>(int, int, TweenSetter<int>, float);
template Tween& TweenManager::FromTo<glm::vec2>(glm::vec2, glm::vec2, TweenSetter<glm::vec2>, float);
template Tween& TweenManager::FromTo<glm::vec3>(glm::vec3, glm::vec3, TweenSetter<glm::vec3>, float);
template Tween& TweenManager::FromTo<glm::vec4>(glm::vec4, glm::vec4, TweenSetter<glm::vec4>, float);
template Tween& TweenManager::Punch<float>(TweenGetter<float>, TweenSetter<float>, float, float, int, float);
template Tween& TweenManager::Punch<glm::vec2>(TweenGetter<glm::vec2>, TweenSetter<glm::vec2>, glm::vec2,
                                               float, int, float);
template Tween& TweenManager::Punch<glm::vec3>(TweenGetter<glm::vec3>, TweenSetter<glm::vec3>, glm::vec3,
                                               float, int, float);
template Tween& TweenManager::Shake<float>(TweenGetter<float>, TweenSetter<float>, float, float, int,
                                           uint32_t);
template Tween& TweenManager::Shake<glm::vec2>(TweenGetter<glm::vec2>, TweenSetter<glm::vec2>, glm::vec2,
                                               float, int, uint32_t);
template Tween& TweenManager::Shake<glm::vec3>(TweenGetter<glm::vec3>, TweenSetter<glm::vec3>, glm::vec3,
                                               float, int, uint32_t);

}  // namespace Engine
