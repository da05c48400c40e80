#pragma once

#include "game/states/_StatesBase.h"

namespace Core {

/// One race: entering it sets the race clock, scores, colours and world up for a new race.
class GamePlayState : public _StatesBase {
public:
    void OnActivate() override;
    void OnDeactivate() override {}
    void OnUpdate() override;
    std::string ToString() const override { return "GamePlayState"; }
};

}  // namespace Core
