#pragma once

#include "game/core/_StatesBase.h"

namespace Core {

/// One race: entering it sets the race clock, scores, colours and world up for a new race.
class GamePlayState : public _StatesBase {
public:
    static constexpr float PLAY_TIME_SCALE = 1.35f;
    static constexpr float PHYSICS_STEP = 0.02f;

    void OnActivate() override;
    void OnDeactivate() override {}
    void OnUpdate() override;
    std::string ToString() const override { return "GamePlayState"; }
};

}  // namespace Core
