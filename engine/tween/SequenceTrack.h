#pragma once

#include "engine/tween/TweenTrack.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

class Tween;

/// The timeline of a `Sequence`: child tweens and callbacks placed at times. Children are moved by
/// the sequence, never by the manager.
class SequenceTrack final : public TweenTrack {
public:
    /// Places `tween` at `time` seconds; it stays in the sequence until the sequence dies.
    void AddTween(double time, std::shared_ptr<Tween> tween);
    void AddCallback(double time, std::function<void()> callback);
    /// Makes the timeline at least `end` seconds long (trailing intervals).
    void Extend(double end) { length_ = std::max(length_, end); }
    /// The end of the latest item or interval, in seconds.
    double Length() const { return length_; }

    void Begin() override {}
    void Apply(float t) override;
    void OnLoop(float endProgress, bool restart) override;
    void OnKilled() override;

private:
    struct Item {
        double time = 0.0;
        double end = 0.0;
        std::shared_ptr<Tween> tween;
        std::function<void()> callback;
        bool done = false;
    };

    void SweepForwards(double to);
    void SweepBackwards(double to);

    std::vector<Item> items_;
    double length_ = 0.0;
    double position_ = 0.0;
};

}  // namespace Engine
