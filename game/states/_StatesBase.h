#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Core {

/// A game state; only GameManager calls its handlers.
class _StatesBase : public Engine::Component {
public:
    virtual void OnActivate() = 0;
    virtual void OnDeactivate() = 0;
    virtual void OnUpdate() = 0;
    /// The concrete state's type name.
    virtual std::string ToString() const = 0;
};

}  // namespace Core
