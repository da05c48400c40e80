/*
 * Gives the desktop build its haptics device, a new SdlRumbleHaptics the caller owns.
 */
#include "engine/services/PlatformHaptics.h"

#include "engine/services/SdlRumbleHaptics.h"

namespace Engine {

std::unique_ptr<HapticsDevice> PlatformHaptics::Create() {
    return std::make_unique<SdlRumbleHaptics>();
}

}  // namespace Engine
