#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace GamePlay::TrackObjects {

/// A lane marker of the finish boost ramp ("x1", "x2", "x3"): the multiplier it shows.
class FinishBoostBlock : public Engine::Component {
public:
    /// The multiplier this marker stands for, 1..3.
    int boostScale = 1;
    std::function<void(int)> OnSpeedBoost;

    void Init(std::function<void(int)> callback);
    /// Tells the callback, if any, and returns `boostScale`.
    int GetBoostScale();
};

}  // namespace GamePlay::TrackObjects
