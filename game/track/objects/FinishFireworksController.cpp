#include "game/track/objects/FinishFireworksController.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/scene/ParticleEmitter.h"

namespace GamePlay::TrackObjects {

void FinishFireworksController::ShootAll() {
    StartRoutine(Show(f_guns.size(), ROUNDS));
}

void FinishFireworksController::ShootSmall() {
    StartRoutine(Show(std::min<size_t>(2, f_guns.size()), 1));
}

Engine::Routine FinishFireworksController::Show(size_t shells, int rounds) {
    for (int round = 0; round < rounds; ++round) {
        for (size_t i = 0; i < shells; ++i) {
            Burst(f_guns[i]);
            co_await Engine::Wait(BURST_GAP);
        }
    }
}

void FinishFireworksController::Burst(const Engine::Handle<Engine::SceneObject>& gun) {
    if (auto* effect = gun ? gun->GetComponent<Engine::ParticleEmitter>() : nullptr) {
        effect->Emit(SPARKS);
    }
}

}  // namespace GamePlay::TrackObjects
