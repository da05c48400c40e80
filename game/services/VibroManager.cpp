#include "game/services/VibroManager.h"

#include "engine/services/HapticsDevice.h"
#include "game/core/Platform.h"
#include "game/core/UserGameData.h"

namespace Services {

using Core::Platform;
using Core::UserGameData;
using Engine::HapticKind;

void VibroManager::Init() {
    haptic_state = UserGameData::haptic;
    if (!isInit) {
        Platform::Haptics().Prepare();
        isInit = true;
    }
    // Support is whatever the device reported when it was prepared.
    isSupport = Platform::Haptics().IsSupported();
}

int VibroManager::SetState() {
    haptic_state = haptic_state == 1 ? 0 : 1;
    UserGameData::haptic = haptic_state;
    UserGameData::SaveSettings();
    return haptic_state;
}

void VibroManager::Play(HapticKind kind) {
    if (Enabled()) {
        Platform::Haptics().Play(kind);
    }
}

void VibroManager::TriggerSuccess() {
    Play(HapticKind::Success);
}
void VibroManager::TriggerWarning() {
    Play(HapticKind::Warning);
}
void VibroManager::TriggerFailure() {
    Play(HapticKind::Failure);
}
void VibroManager::TriggerLightImpact() {
    Play(HapticKind::LightImpact);
}
void VibroManager::TriggerMediumImpact() {
    Play(HapticKind::MediumImpact);
}
void VibroManager::TriggerHeavyImpact() {
    Play(HapticKind::HeavyImpact);
}

void VibroManager::TriggerSelect(int count, float delay) {
    if (!Enabled()) {
        return;
    }
    Platform::Haptics().Play(HapticKind::Selection);
    if (count > 1) {
        StartRoutine(RepeatTrigger(count - 1, delay, &VibroManager::TriggerSelect));
    }
}

void VibroManager::TriggerSuccessHeavy(int, float) {
    if (!Enabled()) {
        return;
    }
    Platform::Haptics().Play(HapticKind::MediumImpact);
    StartRoutine(RepeatTrigger(0.05f, &VibroManager::TriggerHeavyImpact));
}

void VibroManager::TowerConnect(int _count) {
    if (haptic_state != 1 || _count <= 0 || !isSupport) {
        return;
    }
    StartRoutine(PlayLater(0.06f, HapticKind::MediumImpact));
}

Engine::Routine VibroManager::PlayLater(float delay, HapticKind kind) {
    co_await Engine::Wait(delay);
    Platform::Haptics().Play(kind);
}

Engine::Routine VibroManager::RepeatTrigger(int count, float delay,
                                            void (VibroManager::*TriggerMethod)(int, float)) {
    co_await Engine::Wait(delay);
    (this->*TriggerMethod)(count, delay);
}

Engine::Routine VibroManager::RepeatTrigger(float delay, void (VibroManager::*TriggerMethod)()) {
    co_await Engine::Wait(delay);
    (this->*TriggerMethod)();
}

}  // namespace Services
