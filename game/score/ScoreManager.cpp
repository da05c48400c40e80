/*
 * Turns driving events into a score and carries it, with the race number and best score, to and
 * from UserGameData. Init loads the saved values, the coin, drift and bonus calls add to
 * currentScores, and OnEndGame writes the outcome back. isWin must be set before OnEndGame, since
 * it decides between keeping the score and resetting it. continueStage marks the race whose
 * continue or respawn was used.
 */
#include "game/score/ScoreManager.h"

#include <algorithm>

#include "game/core/ABTesting.h"
#include "game/core/Constants.h"
#include "game/core/UserGameData.h"

namespace GamePlay {

using Core::UserGameData;

// Zero through race 5, then a linear climb: race 6 gives 1/40 = 0.025, race 25 gives 0.5, and from
// race 45 on it stays at 1.
float ScoreManager::DifficultyOf(int race) {
    if (race < 6) {
        return 0;
    }
    return std::clamp(static_cast<float>(race - 5) / 40.0f, 0.0f, 1.0f);
}

void ScoreManager::Init() {
    currentRace = UserGameData::currentRace;
    currentScores = static_cast<float>(UserGameData::currentScores);
    bestScores = UserGameData::bestScores;
    isBonusTrack = IsBonusRace(currentRace);
    globalDifficulty = DifficultyOf(currentRace);
    isWin = false;
    isFinished = false;
    isBoostPerfect = false;
    perfectScale = 1;
    boostPerfectCount = 1;
    finishPlace = 50;
    OnInitScores.Invoke(static_cast<int>(currentScores), bestScores);
}

int ScoreManager::OnCollectCoin(int coinsCount) {
    const int points = 10 * coinsCount;
    currentScores += static_cast<float>(points);
    // During a perfect boost the event is held back; the next OnDriftScore call announces a total
    // that includes these points.
    if (!isBoostPerfect) {
        OnScoresChanged.Invoke(static_cast<int>(currentScores), true);
    }
    return points;
}

int ScoreManager::OnSpeedBoostPerfect() {
    isBoostPerfect = true;
    // The count rests at 1, so the first boost gives a multiplier of 2 and a second before the
    // reset gives 3, except on a platform bonus track, which stops at 2.
    boostPerfectCount += 1;
    if (isPlatformBonusTrack) {
        boostPerfectCount = std::min(boostPerfectCount, 2);
    }
    perfectScale = static_cast<float>(boostPerfectCount);
    return boostPerfectCount;
}

void ScoreManager::EndPerfectBoost() {
    isBoostPerfect = false;
    perfectScale = 1;
    boostPerfectCount = 1;
}

void ScoreManager::OnDriftScore(float driftScoreScale, float speedBoostScoreScale) {
    const float b = speedBoostScoreScale;
    // With drift 0.4, no boost and scale 1 a step adds 0.5 * 0.4 = 0.2; with boost 1 and scale 2
    // it adds 2.5 * 1.6 = 4.
    const float delta = (2.0f * b + SCORE_DELTA) * ((b + 1.0f) * driftScoreScale * perfectScale);
    currentScores += delta;
    // Runs after delta is computed, so the step that ends the boost still earns the multiplier but
    // is no longer highlighted.
    if (b <= 0 && isBoostPerfect) {
        EndPerfectBoost();
    }
    OnScoresChanged.Invoke(static_cast<int>(currentScores), isBoostPerfect && delta > 0.85f);
}

void ScoreManager::AddBonusScores(int bonusScores) {
    OnBonusScores.Invoke(currentScores, bonusScores);
    currentScores += static_cast<float>(bonusScores);
}

void ScoreManager::OnEndGame() {
    if (isWin) {
        bestScores = std::max(static_cast<int>(currentScores), bestScores);
        currentRace += 1;
        SaveData(currentScores);
    } else {
        // Kept before the reset so that OnContinueFromCheckpoint can give the lost score back.
        continueScores = currentScores;
        currentScores = 0;
        SaveData(0);
    }
}

void ScoreManager::SaveData(float scores) {
    UserGameData::currentRace = currentRace;
    UserGameData::currentScores = static_cast<int>(scores);
    UserGameData::bestScores = bestScores;
    UserGameData::SaveData(isWin);
}

bool ScoreManager::IsPossibleToContinue() {
    if (!Core::ABTesting::IS_MULTIPLAYER && !Core::Constants::AUTO_RESPAWN && continueStage == currentRace) {
        continueStage = -1;
    }
    return false;
}

void ScoreManager::SkipRace() {
    currentRace += 1;
    SaveData(currentScores);
}

void ScoreManager::OnContinueFromCheckpoint() {
    IsRestartFromCheckpoint = true;
    continueStage = currentRace;
    currentScores = continueScores;
    SaveData(continueScores);
}

bool ScoreManager::CanRespawn() {
    // Asking changes state: a used respawn is refused once and its mark cleared in the same call,
    // so ask once per fall.
    if (continueStage == currentRace) {
        continueStage = -1;
        return false;
    }
    return lastCheckpoint != 0;
}

void ScoreManager::OnRespawn() {
    continueStage = currentRace;
}

}  // namespace GamePlay
