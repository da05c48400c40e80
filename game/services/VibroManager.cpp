/*
 * Plays single haptics at once and spreads longer patterns over frames through a queue. Update
 * moves beats whose time has come from pending_ to due_, and PlayDue plays each one and queues its
 * successor. Init must run first, because isSupport is false until then and nothing would play.
 */
#include "game/services/VibroManager.h"

#include "engine/core/Time.h"
#include "engine/services/HapticsDevice.h"
#include "game/core/Platform.h"
#include "game/core/UserGameData.h"

namespace Services {

using Core::Platform;
using Core::UserGameData;
using Engine::HapticKind;

namespace {

// More beats than ever wait at once in play, so the lists never grow during a race.
constexpr size_t PENDING_ROOM = 16;
constexpr float HEAVY_AFTER = 0.05f;
constexpr float TOWER_AFTER = 0.06f;

}  // namespace

VibroManager::VibroManager() {
    pending_.reserve(PENDING_ROOM);
    due_.reserve(PENDING_ROOM);
}

void VibroManager::Init() {
    haptic_state = UserGameData::haptic;
    // Init may be called again: the device is prepared once, while the setting and the support
    // flag are read afresh.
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
    // A count of 3 with delay 0.1 plays now and queues two beats about 0.1 s apart; a count of 1
    // or less still plays the first.
    if (count > 1) {
        Queue(delay, HapticKind::Selection, count - 1, true);
    }
}

// Both arguments are ignored: the pattern is one medium beat now and one heavy beat after
// HEAVY_AFTER.
void VibroManager::TriggerSuccessHeavy(int, float) {
    if (!Enabled()) {
        return;
    }
    Platform::Haptics().Play(HapticKind::MediumImpact);
    Queue(HEAVY_AFTER, HapticKind::HeavyImpact, 1, true);
}

void VibroManager::TowerConnect(int _count) {
    if (haptic_state != 1 || _count <= 0 || !isSupport) {
        return;
    }
    // Without the recheck, this beat plays even if haptics are switched off while it waits.
    Queue(TOWER_AFTER, HapticKind::MediumImpact, 1, false);
}

void VibroManager::Queue(float delay, HapticKind kind, int beats, bool recheck) {
    pending_.push_back(
        {Engine::Time::frameCount(), Engine::Time::time() + delay, kind, beats, delay, recheck});
}

void VibroManager::Update() {
    // Nothing plays in the frame it was queued in; a beat may queue the next one while we walk.
    due_.clear();
    std::erase_if(pending_, [this](const Pending& beat) {
        const bool due = Engine::Time::frameCount() > beat.queuedFrame && Engine::Time::time() >= beat.at;
        if (due) {
            due_.push_back(beat);
        }
        return due;
    });
    // Beats play only after the pass over pending_, because PlayDue may push to that list.
    for (const Pending& beat : due_) {
        PlayDue(beat);
    }
}

void VibroManager::PlayDue(const Pending& beat) {
    // Returning here ends the whole pattern, since the next beat is queued only after this one
    // plays.
    if (beat.recheck && !Enabled()) {
        return;
    }
    Platform::Haptics().Play(beat.kind);
    if (beat.beats > 1) {
        // The delay counts from now, not from the planned time, so a slow frame shifts the
        // remaining beats later.
        Queue(beat.delay, beat.kind, beat.beats - 1, beat.recheck);
    }
}

}  // namespace Services
