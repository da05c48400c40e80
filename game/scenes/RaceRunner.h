#pragma once

#include <chrono>
#include <functional>
#include <ostream>

#include "engine/core/Component.h"

namespace Scenes {

/// Plays races A to B one after another as a player would: presses start, waits for the end screen,
/// then goes on to the next race after a win or tries the same race again after a loss (three tries,
/// then skips it). Writes one JSON line per finished attempt.
class RaceRunner : public Engine::Component {
public:
    static constexpr int MAX_TRIES = 3;

    int firstRace = 1;
    int lastRace = 1;
    std::ostream* out = nullptr;
    /// Called once the last race is done.
    std::function<void()> onDone;

    void Update() override;
    void FixedUpdate() override;

private:
    enum class Phase { WaitingForStart, Racing, Done };
    void PressStart();
    void Report();
    void GoOn(bool won);

    Phase phase_ = Phase::WaitingForStart;
    int attempt_ = 1;
    int steps_ = 0;
    float startTime_ = 0;
    std::chrono::steady_clock::time_point wallStart_;
};

}  // namespace Scenes
