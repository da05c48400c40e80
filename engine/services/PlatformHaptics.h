#pragma once

#include <memory>

#include "engine/services/HapticsDevice.h"

namespace Engine {

/// The haptics of the platform the game runs on: SDL rumble on the desktop, the vibration API in the
/// browser.
class PlatformHaptics {
public:
    static std::unique_ptr<HapticsDevice> Create();
};

}  // namespace Engine
