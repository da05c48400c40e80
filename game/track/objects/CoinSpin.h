#pragma once

#include "engine/core/Component.h"

namespace GamePlay::TrackObjects {

/// Turns a coin's mesh about its vertical axis while enabled. The angle comes from the scaled clock, not
/// from accumulated steps, so every coin turns in step and a hidden coin costs nothing; the scene's
/// CoinSpinner turns them all at once.
class CoinSpin : public Engine::Component {
public:
    static constexpr float DEGREES_PER_SECOND = 200;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class CoinSpinner;
    // Place in the spinner's list, -1 while not in it.
    int slot_ = -1;
};

}  // namespace GamePlay::TrackObjects
