#pragma once

#include <vector>

#include "engine/core/Component.h"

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

    void Update() override;

private:
    /// Starts a show with the first `shells` shells, `rounds` times round; the first bursts at once.
    /// Counted in fields rather than a routine, so a finish mid-race touches no heap.
    void StartShow(size_t shells, int rounds);
    void BurstDue();
    static void Burst(const Engine::Handle<Engine::SceneObject>& gun);

    size_t showShells_ = 0;
    size_t nextShell_ = 0;
    int burstsLeft_ = 0;
    float untilNextBurst_ = 0.0f;
};

}  // namespace GamePlay::TrackObjects
