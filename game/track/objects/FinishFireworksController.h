#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace Engine {
class SceneObject;
}

namespace GamePlay::TrackObjects {

/// The finish firework guns: objects that each carry a particle effect.
class FinishFireworksController : public Engine::Component {
public:
    std::vector<Engine::Handle<Engine::SceneObject>> f_guns;

    /// Plays every gun.
    void ShootAll();
    /// Plays the first two guns.
    void ShootSmall();

private:
    static void Play(const Engine::Handle<Engine::SceneObject>& gun);
};

}  // namespace GamePlay::TrackObjects
