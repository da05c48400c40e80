/*
 * Sends progression events built from the score manager's race number, and sends nothing without a
 * score manager. OnEndGame must run after the score manager's own OnEndGame, which raises
 * currentRace on a win: after winning race 7 it holds 8, and OnLevelComplete reports 7.
 */
#include "game/services/Analytics.h"

#include <string>

#include "engine/services/AnalyticsClient.h"
#include "game/core/Platform.h"
#include "game/score/ScoreManager.h"

namespace Services {
namespace {

void Send(Engine::ProgressionStatus status, int race) {
    Core::Platform::Analytics().RecordProgression(status, "raceNumber " + std::to_string(race));
}

}  // namespace

void Analytics::Awake() {
    _scoreManager = GetComponent<GamePlay::ScoreManager>();
}

void Analytics::OnStartGame() {
    if (_scoreManager) {
        Send(Engine::ProgressionStatus::Start, _scoreManager->currentRace);
    }
}

void Analytics::OnEndGame() {
    if (_scoreManager && _scoreManager->isWin) {
        OnLevelComplete();
    } else {
        OnLevelFailed();
    }
}

void Analytics::OnLevelComplete() {
    if (_scoreManager) {
        Send(Engine::ProgressionStatus::Complete, _scoreManager->currentRace - 1);
    }
}

void Analytics::OnLevelFailed() {
    if (_scoreManager) {
        // A loss leaves currentRace as it was, so nothing is subtracted.
        Send(Engine::ProgressionStatus::Fail, _scoreManager->currentRace);
    }
}

}  // namespace Services
