/*
 * Fires bursts of sparks from the guns in turn, BURST_GAP apart. ShootAll and ShootSmall set up a
 * show through StartShow, replacing one still running, and Update counts down to the next burst.
 */
#include "game/track/objects/FinishFireworksController.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/scene/ParticleEmitter.h"

namespace GamePlay::TrackObjects {

void FinishFireworksController::ShootAll() {
    StartShow(f_guns.size(), ROUNDS);
}

void FinishFireworksController::ShootSmall() {
    StartShow(std::min<size_t>(2, f_guns.size()), 1);
}

void FinishFireworksController::Update() {
    if (burstsLeft_ > 0) {
        untilNextBurst_ -= Engine::Time::deltaTime();
        BurstDue();
    }
}

void FinishFireworksController::StartShow(size_t shells, int rounds) {
    showShells_ = shells;
    nextShell_ = 0;
    burstsLeft_ = static_cast<int>(shells) * rounds;
    // Zero makes the first burst go off at once, within this call.
    untilNextBurst_ = 0.0f;
    BurstDue();
}

void FinishFireworksController::BurstDue() {
    // A long frame can owe several bursts, and adding the gap instead of resetting it keeps the
    // pace. Without guns burstsLeft_ is 0, so the modulo by zero is not reached.
    while (burstsLeft_ > 0 && untilNextBurst_ <= 0.0f) {
        Burst(f_guns[nextShell_]);
        nextShell_ = (nextShell_ + 1) % showShells_;
        --burstsLeft_;
        untilNextBurst_ += BURST_GAP;
    }
}

void FinishFireworksController::Burst(const Engine::Handle<Engine::SceneObject>& gun) {
    if (auto* effect = gun ? gun->GetComponent<Engine::ParticleEmitter>() : nullptr) {
        effect->Emit(SPARKS);
    }
}

}  // namespace GamePlay::TrackObjects
