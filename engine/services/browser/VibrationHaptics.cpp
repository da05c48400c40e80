#include "engine/services/browser/VibrationHaptics.h"

#include <emscripten.h>

namespace Engine {
namespace {

int MillisecondsFor(HapticKind kind) {
    switch (kind) {
        case HapticKind::Selection:
            return 8;
        case HapticKind::LightImpact:
            return 15;
        case HapticKind::MediumImpact:
            return 25;
        case HapticKind::HeavyImpact:
            return 40;
        case HapticKind::Success:
            return 60;
        case HapticKind::Warning:
            return 90;
        case HapticKind::Failure:
            return 140;
    }
    return 0;
}

}  // namespace

void VibrationHaptics::Prepare() {
    if (prepared_) {
        return;
    }
    prepared_ = true;
    // (EM_ASM's JavaScript goes through clang-format as C++, which would split a "===".)
    supported_ = EM_ASM_INT({ return typeof navigator.vibrate == 'function' ? 1 : 0; }) != 0;
}

void VibrationHaptics::Play(HapticKind kind) {
    if (!supported_) {
        return;
    }
    // Browsers refuse, with an error in the console, until the player has touched the page (an
    // autopilot run may never).
    EM_ASM(
        {
            if (!navigator.userActivation || navigator.userActivation.hasBeenActive) {
                navigator.vibrate($0);
            }
        },
        MillisecondsFor(kind));
}

}  // namespace Engine
