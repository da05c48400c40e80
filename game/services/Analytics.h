#pragma once

#include "engine/core/Component.h"

namespace GamePlay {
class ScoreManager;
}

namespace Services {

/// Reports race start, completion and failure as progression events "raceNumber N". Lives on the
/// manager object and reads the race number from the score manager there.
class Analytics : public Engine::Component {
public:
    void Awake() override;

    void OnStartGame();
    /// Complete or fail, from the score manager's win flag.
    void OnEndGame();
    /// The race just won: the score manager has already moved past it.
    void OnLevelComplete();
    void OnLevelFailed();

private:
    Engine::Handle<GamePlay::ScoreManager> _scoreManager;
};

}  // namespace Services
