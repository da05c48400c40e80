#pragma once

#include <cstdint>

#include "engine/physics/BodyId.h"

namespace Engine {

/// A body began or stopped overlapping a trigger. `other` may already be destroyed when the exit
/// was caused by its removal; its `otherUserData` is still the value it had.
struct TriggerEvent {
    BodyId trigger;
    BodyId other;
    uint64_t triggerUserData = 0;
    uint64_t otherUserData = 0;
};

}  // namespace Engine
