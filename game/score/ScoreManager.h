#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace GamePlay {

/// The player's progress: race number, running and best score, difficulty, bonus flags, how the race
/// ended, and the one respawn or continue per attempt. Re-initialised at every race start.
class ScoreManager : public Engine::Component {
public:
    static constexpr float SCORE_DELTA = 0.5f;

    int currentRace = 1;
    int bestScores = 0;
    float currentScores = 0;
    float globalDifficulty = 0;  // 0..1
    bool IsRestartFromCheckpoint = false;
    int lastCheckpoint = 0;  // id of the last checkpoint passed before a fall; 0 = none
    int finishPlace = 50;    // 50 = not finished
    bool isBonusTrack = false;
    bool isPlatformBonusTrack = false;
    bool isWin = false;
    bool isFinished = false;

    /// A new race's scores are set: the running score and the best score.
    Engine::Event<int, int> OnInitScores;
    /// The running score changed; `highlight` marks a boosted gain worth flashing.
    Engine::Event<int, bool> OnScoresChanged;
    /// A bonus is paid: the score before it and the bonus.
    Engine::Event<float, int> OnBonusScores;

    /// Derives this race's numbers from the saved data; continue bookkeeping is kept.
    void Init();
    /// Points for the `coinsCount`-th coin of a chain (10 each step of the chain).
    int OnCollectCoin(int coinsCount);
    /// A fever starts: returns the new drift multiplier.
    int OnSpeedBoostPerfect();
    /// One on-ground physics step of drifting: `driftScoreScale` >= 0, `speedBoostScoreScale` = fever boost.
    void OnDriftScore(float driftScoreScale, float speedBoostScoreScale);
    void AddBonusScores(int bonusScores);
    void OnEndGame();
    void SaveData(float scores);
    /// Always false: the end screen never offers a continue.
    bool IsPossibleToContinue();
    void SkipRace();
    void OnContinueFromCheckpoint();
    /// Whether a fall may respawn: once per attempt, and only after a checkpoint.
    bool CanRespawn();
    void OnRespawn();

    bool IsBoostPerfect() const { return isBoostPerfect; }
    float PerfectScale() const { return perfectScale; }
    int ContinueStage() const { return continueStage; }
    float ContinueScores() const { return continueScores; }

    static bool IsBonusRace(int race) { return race % 5 == 0; }
    static bool IsPlatformBonusRace(int race) { return IsBonusRace(race) && (race / 5) % 3 == 0; }
    static float DifficultyOf(int race);

private:
    void EndPerfectBoost();

    int continueStage = 0;
    float continueScores = 0;
    float perfectScale = 1;
    int boostPerfectCount = 1;
    bool isBoostPerfect = false;
};

}  // namespace GamePlay
