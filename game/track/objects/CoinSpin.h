#pragma once

#include "engine/core/Component.h"

namespace GamePlay::TrackObjects {

/// Turns a coin's mesh about its vertical axis. The angle comes from the scaled clock, not from
/// accumulated steps, so every coin of a row turns in step and a hidden coin costs nothing.
class CoinSpin : public Engine::Component {
public:
    static constexpr float DEGREES_PER_SECOND = 200;
    /// Degrees added to the clock's angle (coins of a row may be set apart).
    float phase = 0;

    void Update() override;
};

}  // namespace GamePlay::TrackObjects
