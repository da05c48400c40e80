/*
 * Plays haptic kinds as SDL rumble on one device chosen at preparation. Prepare must run before
 * Play has an effect: it looks for a game controller first and tries plain haptic devices if none
 * can rumble. Play maps the kind to a strength and duration and sends them to whichever handle was
 * opened.
 */
#include "engine/services/SdlRumbleHaptics.h"

#include <SDL.h>

#include <cstdint>

namespace Engine {
namespace {

struct Rumble {
    float strength;  // 0..1
    std::uint32_t durationMs;
};

// Ticks are faint and brief, impacts grow in strength, the outcome kinds last longer.
Rumble RumbleFor(HapticKind kind) {
    switch (kind) {
        case HapticKind::Selection:
            return {0.20f, 15};
        case HapticKind::LightImpact:
            return {0.35f, 25};
        case HapticKind::MediumImpact:
            return {0.60f, 35};
        case HapticKind::HeavyImpact:
            return {1.00f, 50};
        case HapticKind::Success:
            return {0.50f, 90};
        case HapticKind::Warning:
            return {0.70f, 120};
        case HapticKind::Failure:
            return {0.90f, 180};
    }
    return {0.0f, 0};
}

// Scales to SDL's 16-bit motor range, dropping the fraction: 1.0 gives 65535 and 0.5 gives 32767.
// The strength must lie in 0..1, or the result does not fit.
std::uint16_t MotorSpeed(float strength) {
    return static_cast<std::uint16_t>(strength * 0xFFFF);
}

}  // namespace

struct SdlRumbleHaptics::Device {
    std::uint32_t subsystems = 0;
    SDL_GameController* controller = nullptr;
    SDL_Haptic* haptic = nullptr;

    // Handles are closed before their subsystems are shut down, since they depend on them.
    ~Device() {
        if (controller) {
            SDL_GameControllerClose(controller);
        }
        if (haptic) {
            SDL_HapticClose(haptic);
        }
        if (subsystems) {
            SDL_QuitSubSystem(subsystems);
        }
    }

    // Records just the flags that started, so the destructor balances successful starts and no
    // others.
    void StartSubsystem(std::uint32_t flag) {
        if (SDL_InitSubSystem(flag) == 0) {
            subsystems |= flag;
        }
    }

    void OpenController() {
        for (int index = 0; index < SDL_NumJoysticks() && !controller; ++index) {
            if (!SDL_IsGameController(index)) {
                continue;
            }
            controller = SDL_GameControllerOpen(index);
            // A controller without rumble is closed again and the search goes on to the next
            // index.
            if (controller && !SDL_GameControllerHasRumble(controller)) {
                SDL_GameControllerClose(controller);
                controller = nullptr;
            }
        }
    }

    void OpenHaptic() {
        for (int index = 0; index < SDL_NumHaptics() && !haptic; ++index) {
            haptic = SDL_HapticOpen(index);
            // SDL requires a successful rumble init before SDL_HapticRumblePlay can be used on the
            // handle.
            if (haptic &&
                (SDL_HapticRumbleSupported(haptic) != SDL_TRUE || SDL_HapticRumbleInit(haptic) != 0)) {
                SDL_HapticClose(haptic);
                haptic = nullptr;
            }
        }
    }
};

SdlRumbleHaptics::SdlRumbleHaptics() = default;

SdlRumbleHaptics::~SdlRumbleHaptics() = default;

void SdlRumbleHaptics::Prepare() {
    if (prepared_) {
        return;
    }
    // Set before the search, so a failed one is not repeated; hardware connected later is not
    // picked up.
    prepared_ = true;
    device_ = std::make_unique<Device>();
    device_->StartSubsystem(SDL_INIT_GAMECONTROLLER);
    if (device_->subsystems & SDL_INIT_GAMECONTROLLER) {
        device_->OpenController();
    }
    if (!device_->controller) {
        device_->StartSubsystem(SDL_INIT_HAPTIC);
        if (device_->subsystems & SDL_INIT_HAPTIC) {
            device_->OpenHaptic();
        }
    }
}

bool SdlRumbleHaptics::IsSupported() const {
    return device_ && (device_->controller || device_->haptic);
}

void SdlRumbleHaptics::Play(HapticKind kind) {
    // Past this check device_ is set and at least one handle is open, which the code below relies
    // on.
    if (!IsSupported()) {
        return;
    }
    const Rumble rumble = RumbleFor(kind);
    if (device_->controller) {
        const std::uint16_t speed = MotorSpeed(rumble.strength);
        SDL_GameControllerRumble(device_->controller, speed, speed, rumble.durationMs);
        return;
    }
    SDL_HapticRumblePlay(device_->haptic, rumble.strength, rumble.durationMs);
}

}  // namespace Engine
