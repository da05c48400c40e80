#pragma once

#include "game/states/_StatesBase.h"

namespace Core {

/// After a race: input stops, the result is saved, the end screen shows and the outcome is reported.
class GameOverState : public _StatesBase {
public:
    void OnActivate() override;
    void OnDeactivate() override {}
    void OnUpdate() override {}
    std::string ToString() const override { return "GameOverState"; }
};

}  // namespace Core
