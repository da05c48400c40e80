/*
 * Builds a timeline by turning each append, join or insert into a start time and handing the item
 * to the SequenceTrack. A 2 s tween appended first starts at 0, the next one at 2, and one joined
 * after that also at 2. duration_ follows the timeline's length, so Seek knows when the sequence
 * ends.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/SequenceTrack.h"

#include <algorithm>
#include <cassert>

namespace Engine {

Sequence::Sequence() : Tween(0.0f, EaseType::Linear), timeline_(&EmplaceTrack<SequenceTrack>()) {}

Sequence& Sequence::Append(Tween& tween) {
    Place(duration_, tween);
    return *this;
}

Sequence& Sequence::Join(Tween& tween) {
    Place(lastStart_, tween);
    return *this;
}

Sequence& Sequence::Insert(float time, Tween& tween) {
    Place(std::max(time, 0.0f), tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    lastStart_ = duration_;
    Extend(duration_ + std::max(seconds, 0.0f));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    lastStart_ = duration_;
    timeline_->AddCallback(duration_, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> callback) {
    lastStart_ = std::max(time, 0.0f);
    timeline_->AddCallback(lastStart_, std::move(callback));
    Extend(lastStart_);
    return *this;
}

void Sequence::Place(double time, Tween& tween) {
    assert(&tween != this && !tween.InSequence() && "a tween belongs to at most one sequence");
    std::shared_ptr<Tween> child = tween.weak_from_this().lock();
    if (!child || child.get() == this || tween.InSequence()) {
        return;
    }
    // An endless child would never count as finished in Seek, so its OnComplete could not fire.
    if (tween.loops_ < 0) {
        tween.loops_ = 1;
    }
    lastStart_ = time;
    timeline_->AddTween(time, std::move(child));
    // AddTween has already stretched the timeline; this call copies the new length into duration_.
    Extend(time);
}

void Sequence::Extend(double end) {
    timeline_->Extend(end);
    duration_ = static_cast<float>(timeline_->Length());
}

}  // namespace Engine
