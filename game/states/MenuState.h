#pragma once

#include "game/states/_StatesBase.h"

namespace Core {

/// Kept for completeness of the state set; nothing enters it.
class MenuState : public _StatesBase {
public:
    void OnActivate() override {}
    void OnDeactivate() override {}
    void OnUpdate() override {}
    std::string ToString() const override { return "MenuState"; }
};

}  // namespace Core
