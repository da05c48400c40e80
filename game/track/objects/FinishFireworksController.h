#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace Engine {
class SceneObject;
}

namespace GamePlay::TrackObjects {

/// The finish firework guns. Playing a gun restarts its object (switched off and on again), which is
/// where its effect starts.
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
