#pragma once

#include <chrono>
#include <functional>
#include <ostream>

#include "engine/core/Component.h"
#include "game/scenes/RaceStats.h"

namespace Engine {
class SceneObject;
}

namespace Scenes {

/// Plays races A to B one after another as a player would, tapping the real buttons through the
/// scene's touch input: start on the home screen, then on the end screen next after a win, try again
/// after a loss, skip after the third loss of a race. Writes one JSON line per finished attempt.
class RaceRunner : public Engine::Component {
public:
    static constexpr int MAX_TRIES = 3;

    int firstRace = 1;
    int lastRace = 1;
    std::ostream* out = nullptr;
    /// Called once the last race is done.
    std::function<void()> onDone;

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

private:
    enum class Phase { WaitingForStart, Racing, LeavingEndScreen, Done };
    /// A finger taps the centre of `button`; false when it is missing or not interactable now.
    bool Tap(Engine::SceneObject* button);
    void PressStart();
    void Report();
    void GoOn(bool won);
    /// The end-screen button for the next step, or null.
    Engine::SceneObject* EndScreenButton(bool won, bool skip) const;
    void PressEndScreenButton();

    RaceStats stats_;
    Phase phase_ = Phase::WaitingForStart;
    bool won_ = false;
    bool skip_ = false;
    bool finished_ = false;
    bool skippedByHand_ = false;
    bool tapMissLogged_ = false;
    int attempt_ = 1;
    int steps_ = 0;
    float startTime_ = 0;
    std::chrono::steady_clock::time_point wallStart_;
};

}  // namespace Scenes
