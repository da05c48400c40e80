/*
 * Gives the browser build its haptics device, a new VibrationHaptics the caller owns.
 */
#include "engine/services/PlatformHaptics.h"

#include "engine/services/browser/VibrationHaptics.h"

namespace Engine {

std::unique_ptr<HapticsDevice> PlatformHaptics::Create() {
    return std::make_unique<VibrationHaptics>();
}

}  // namespace Engine
