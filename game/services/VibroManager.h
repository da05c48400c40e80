#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/services/HapticKind.h"

namespace Services {

/// Short haptic feedback for game events. Every pattern checks that the player has haptics on and that
/// the device supports them; repeated patterns re-check before every repetition. Later beats wait in
/// scaled time in a list kept with its storage, so a pattern played during a race allocates nothing.
class VibroManager : public Engine::Component {
public:
    VibroManager();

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

    void Update() override;
    /// A hidden manager drops what it was about to play, as a stopped routine would.
    void OnDisable() override { pending_.clear(); }

private:
    /// A beat waiting for its time.
    struct Pending {
        int64_t queuedFrame = 0;
        float at = 0;  ///< scaled seconds
        Engine::HapticKind kind = Engine::HapticKind::Selection;
        /// Beats of the pattern from this one on, `delay` seconds apart.
        int beats = 1;
        float delay = 0;
        /// Whether the setting is asked again before the beat.
        bool recheck = true;
    };

    void Play(Engine::HapticKind kind);
    void Queue(float delay, Engine::HapticKind kind, int beats, bool recheck);
    void PlayDue(const Pending& beat);

    std::vector<Pending> pending_;
    std::vector<Pending> due_;
};

}  // namespace Services
