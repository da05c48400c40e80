#pragma once

#include "engine/tween/Tween.h"

#include <functional>

namespace Engine {

class SequenceTrack;

/// A tween that plays other tweens and callbacks on one timeline. Build it right after
/// `TweenManager::CreateSequence` and before the next update. A tween added here is driven by the
/// sequence only (its own unscaled flag is ignored; endless loops count as one pass); killing the
/// sequence kills its children. Callbacks fire when the timeline passes them going forwards.
class Sequence final : public Tween {
public:
    Sequence();

    /// Plays `tween` after everything added so far.
    Sequence& Append(Tween& tween);
    /// Plays `tween` at the same time as the item added last.
    Sequence& Join(Tween& tween);
    /// Plays `tween` at `time` seconds into the sequence.
    Sequence& Insert(float time, Tween& tween);
    /// Leaves `seconds` of nothing at the end.
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float time, std::function<void()> callback);

private:
    void Place(double time, Tween& tween);
    void Extend(double end);

    SequenceTrack* timeline_;
    double lastStart_ = 0.0;
};

}  // namespace Engine
