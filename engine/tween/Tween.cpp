/*
 * Runs one animation through its states: waiting for the delay, started, completed, dead. Advance
 * adds frame time and calls Seek, which starts the tween once the delay is over, lets ApplyAt turn
 * time into eased progress for the track, and calls Finish at the end. Callbacks and setters may
 * kill the tween while it runs, so dead_ is tested again between steps. A dead tween stays dead
 * until Reuse.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/TweenTrack.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Tween::Tween(float duration, Ease ease) : duration_(std::max(duration, 0.0f)), ease_(std::move(ease)) {}

Tween::~Tween() {
    DestroyTrack();
}

void Tween::DestroyTrack() {
    if (track_) {
        track_->~TweenTrack();
        track_ = nullptr;
    }
}

void Tween::Release() {
    DestroyTrack();
    ease_ = Ease();
    owner_.reset();
    onStart_ = nullptr;
    onUpdate_ = nullptr;
    onComplete_ = nullptr;
}

void Tween::Reuse(float duration, Ease ease) {
    duration_ = std::max(duration, 0.0f);
    ease_ = std::move(ease);
    delay_ = 0.0f;
    loops_ = 1;
    loopType_ = LoopType::Restart;
    unscaled_ = false;
    target_ = nullptr;
    hasOwner_ = false;
    elapsed_ = 0.0;
    pass_ = 0;
    started_ = false;
    completed_ = false;
    dead_ = false;
    inSequence_ = false;
    // Handles made for the earlier use carry the old number, so TweenHandle::Lock gives them null
    // from here on.
    ++generation_;
}

Tween& Tween::SetDelay(float seconds) {
    delay_ = std::max(seconds, 0.0f);
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    ease_ = std::move(ease);
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    loops_ = count < 0 ? -1 : std::max(count, 1);
    loopType_ = type;
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    unscaled_ = unscaled;
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    target_ = target;
    return *this;
}

Tween& Tween::SetLifetime(std::weak_ptr<const void> owner) {
    owner_ = std::move(owner);
    hasOwner_ = true;
    return *this;
}

Tween& Tween::OnStart(Callback callback) {
    onStart_ = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(Callback callback) {
    onUpdate_ = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(Callback callback) {
    onComplete_ = std::move(callback);
    return *this;
}

double Tween::TotalDuration() const {
    return delay_ + static_cast<double>(duration_) * std::max(loops_, 1);
}

void Tween::Kill(bool complete) {
    if (dead_) {
        return;
    }
    if (!complete || completed_ || Expired()) {
        MarkDead();
        return;
    }
    // A tween still in its delay has to start first, so that the track can read its start value
    // before the end is applied.
    if (!started_) {
        Start();
        if (dead_) {
            return;
        }
    }
    ApplyAt(0.0, true);
    if (!dead_) {
        Fire(onUpdate_);
    }
    Finish();
    MarkDead();
}

void Tween::Advance(float dt) {
    elapsed_ += dt;
    Seek(elapsed_);
}

void Tween::Seek(double time) {
    elapsed_ = time;
    if (dead_) {
        return;
    }
    if (Expired()) {
        MarkDead();
        return;
    }
    if (!started_) {
        if (time < delay_) {
            return;
        }
        Start();
        if (dead_) {
            return;
        }
    }
    // A time before the delay gives 0, not a negative value, so a started child moved backwards
    // returns to progress 0. With 3 passes of 2 s, `finished` turns true at 6 s.
    const double active = std::max(0.0, time - delay_);
    const bool finished = loops_ >= 0 && active >= static_cast<double>(duration_) * loops_;
    ApplyAt(active, finished);
    if (dead_ || !Fire(onUpdate_)) {
        return;
    }
    if (finished) {
        Finish();
    }
}

// started_ stays set, so the next pass of a sequence neither calls Begin nor fires OnStart again;
// clearing completed_ lets OnComplete fire in that pass too.
void Tween::Rewind() {
    pass_ = 0;
    completed_ = false;
}

void Tween::Start() {
    started_ = true;
    if (track_) {
        track_->Begin();
    }
    Fire(onStart_);
    if (!dead_ && Expired()) {
        MarkDead();
    }
}

// hasOwner_ is needed because a weak_ptr that was never set also reports expired.
bool Tween::Expired() const {
    return hasOwner_ && owner_.expired();
}

// Splits active time into a pass and a fraction of it. With Yoyo passes of 2 s, 2.5 s gives pass 1
// and fraction 0.25, so progress 0.75; on leaving pass 0 the track first gets that pass's end
// through OnLoop. A finished tween takes its last pass at fraction 1, so two Yoyo passes end at
// progress 0.
void Tween::ApplyAt(double activeTime, bool finished) {
    int64_t pass = pass_;
    double fraction = 1.0;
    if (finished) {
        pass = loops_ < 0 ? pass_ : loops_ - 1;
    } else if (duration_ > 0.0f) {
        pass = static_cast<int64_t>(std::floor(activeTime / duration_));
        fraction = activeTime / duration_ - static_cast<double>(pass);
    }
    const bool restart = loopType_ == LoopType::Restart;
    if (pass > pass_ && track_) {
        const bool endedForwards = restart || pass_ % 2 == 0;
        track_->OnLoop(ease_.Evaluate(endedForwards ? 1.0f : 0.0f), restart);
    }
    pass_ = pass;
    const bool forwards = restart || pass % 2 == 0;
    const float progress = static_cast<float>(forwards ? fraction : 1.0 - fraction);
    if (track_) {
        track_->Apply(ease_.Evaluate(progress));
    }
}

void Tween::Finish() {
    if (completed_) {
        return;
    }
    // Set before the callback runs, so a Kill from inside OnComplete cannot complete the tween a
    // second time.
    completed_ = true;
    // A sequence may rewind its children, so only top-level tweens die on completion.
    if (!inSequence_) {
        MarkDead();
    }
    Fire(onComplete_);
}

void Tween::MarkDead() {
    if (dead_) {
        return;
    }
    dead_ = true;
    if (track_) {
        track_->OnKilled();
    }
}

bool Tween::Fire(const Callback& callback) {
    if (callback) {
        callback();
    }
    return !dead_;
}

}  // namespace Engine
