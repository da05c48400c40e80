#pragma once

#include "engine/core/Handle.h"

namespace GamePlay {
class ScoreManager;
}

namespace Services {

/// Reports race start, completion and failure as progression events "raceNumber N".
class Analytics {
public:
    explicit Analytics(Engine::Handle<GamePlay::ScoreManager> scoreManager) : _scoreManager(scoreManager) {}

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
