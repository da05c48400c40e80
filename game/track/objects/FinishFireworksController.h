#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Engine {
class SceneObject;
}

namespace GamePlay::TrackObjects {

/// The finish fireworks: shells high over the finish, each an object with a particle effect that bursts
/// into sparks every way. A show bursts them one after another, so there is always one going off.
class FinishFireworksController : public Engine::Component {
public:
    /// Game seconds between one shell's burst and the next.
    static constexpr float BURST_GAP = 0.35f;
    /// Times the full show goes round every shell.
    static constexpr int ROUNDS = 2;
    /// Sparks in one burst.
    static constexpr int SPARKS = 90;

    std::vector<Engine::Handle<Engine::SceneObject>> f_guns;

    /// Bursts every shell in turn, ROUNDS times round.
    void ShootAll();
    /// Bursts the first two shells in turn, once.
    void ShootSmall();

private:
    Engine::Routine Show(size_t shells, int rounds);
    static void Burst(const Engine::Handle<Engine::SceneObject>& gun);
};

}  // namespace GamePlay::TrackObjects
