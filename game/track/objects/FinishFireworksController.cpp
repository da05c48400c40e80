#include "game/track/objects/FinishFireworksController.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/scene/ParticleEmitter.h"

namespace GamePlay::TrackObjects {

void FinishFireworksController::ShootAll() {
    for (const auto& gun : f_guns) {
        Play(gun);
    }
}

void FinishFireworksController::ShootSmall() {
    for (size_t i = 0; i < std::min<size_t>(2, f_guns.size()); ++i) {
        Play(f_guns[i]);
    }
}

void FinishFireworksController::Play(const Engine::Handle<Engine::SceneObject>& gun) {
    if (auto* effect = gun ? gun->GetComponent<Engine::ParticleEmitter>() : nullptr) {
        effect->Play();
    }
}

}  // namespace GamePlay::TrackObjects
