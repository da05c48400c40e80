#include "engine/tween/SequenceTrack.h"

#include "engine/tween/Tween.h"

#include <algorithm>

namespace Engine {

void SequenceTrack::AddTween(double time, std::shared_ptr<Tween> tween) {
    const double end = time + tween->TotalDuration();
    tween->SetInSequence();
    items_.push_back({time, end, std::move(tween), {}});
    Extend(end);
}

void SequenceTrack::AddCallback(double time, std::function<void()> callback) {
    items_.push_back({time, time, nullptr, std::move(callback)});
    Extend(time);
}

void SequenceTrack::Apply(float t) {
    const double to = std::clamp(static_cast<double>(t), 0.0, 1.0) * length_;
    if (to >= position_) {
        SweepForwards(to);
    } else {
        SweepBackwards(to);
    }
    position_ = to;
}

void SequenceTrack::SweepForwards(double to) {
    // By index: a callback may add to a sequence that is still being built elsewhere.
    for (size_t i = 0; i < items_.size(); ++i) {
        if (items_[i].done || items_[i].time > to) {
            continue;
        }
        items_[i].done = to >= items_[i].end;
        if (items_[i].tween) {
            const std::shared_ptr<Tween> tween = items_[i].tween;
            tween->Seek(to - items_[i].time);
        } else if (items_[i].callback) {
            const std::function<void()> callback = items_[i].callback;
            callback();
        }
    }
}

void SequenceTrack::SweepBackwards(double to) {
    // Later items first, so where two children write the same value the earlier one wins, as it
    // would have played forwards. Callbacks fire forwards only.
    for (size_t i = items_.size(); i-- > 0;) {
        Item& item = items_[i];
        if (!item.tween || item.time >= position_ || item.end <= to) {
            continue;
        }
        item.done = false;
        const std::shared_ptr<Tween> tween = item.tween;
        tween->Seek(std::max(to - item.time, 0.0));
    }
}

void SequenceTrack::OnLoop(float endProgress, bool restart) {
    Apply(endProgress);
    if (!restart) {
        return;
    }
    position_ = 0.0;
    for (Item& item : items_) {
        item.done = false;
        if (item.tween) {
            item.tween->Rewind();
        }
    }
}

void SequenceTrack::OnKilled() {
    for (Item& item : items_) {
        if (item.tween) {
            item.tween->Kill();
        }
    }
}

}  // namespace Engine
