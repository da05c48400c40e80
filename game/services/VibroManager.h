#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/services/HapticKind.h"

namespace Services {

/// Short haptic feedback for game events. Every pattern checks that the player has haptics on and that
/// the device supports them; repeated patterns re-check before every repetition.
class VibroManager : public Engine::Component {
public:
    int haptic_state = 1;
    bool isInit = false;
    bool isSupport = false;

    void Init();
    /// Toggles the saved setting and returns the new state.
    int SetState();
    bool Enabled() const { return haptic_state == 1 && isSupport; }

    void TriggerSelect(int count, float delay);
    virtual void TriggerSuccess();
    void TriggerWarning();
    void TriggerFailure();
    void TriggerLightImpact();
    void TriggerMediumImpact();
    virtual void TriggerHeavyImpact();
    void TriggerSuccessHeavy(int count, float delay);
    virtual void TowerConnect(int _count);

private:
    void Play(Engine::HapticKind kind);
    /// Plays `kind` after `delay` without asking the setting again.
    Engine::Routine PlayLater(float delay, Engine::HapticKind kind);
    Engine::Routine RepeatTrigger(int count, float delay, void (VibroManager::*TriggerMethod)(int, float));
    Engine::Routine RepeatTrigger(float delay, void (VibroManager::*TriggerMethod)());
};

}  // namespace Services
