/*
 * Checks how points add up during a race, what the end of the race writes to the saved progress,
 * and the limits on boosts and respawns. A test puts the race number and the running total into
 * the static user data and calls Init, then raises the manager's events by hand. No frame is
 * stepped, so the results come from those calls alone.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/core/ABTesting.h"
#include "game/core/UserGameData.h"
#include "game/score/ScoreManager.h"
#include "support/game/FakePlatform.h"

using Core::UserGameData;
using GamePlay::ScoreManager;

namespace {

class ScoreManagerTest : public ::testing::Test {
protected:
    // Both values are static and would carry over from an earlier test, so they are set again
    // here, before Init picks them up.
    ScoreManager& StartRace(int race, int scores = 0) {
        UserGameData::currentRace = race;
        UserGameData::currentScores = scores;
        score.Init();
        return score;
    }
    TestSupport::FakePlatform platform;
    Engine::Scene scene;
    ScoreManager& score = scene.CreateObject("managers").AddComponent<ScoreManager>();
};

TEST_F(ScoreManagerTest, LevelRulesByRaceNumber) {
    struct Case {
        int race;
        bool bonus;
        bool platformBonus;
        float difficulty;
    };
    // The expected difficulty is (race - 5) / 40, held between 0 and 1: race 6 gives 1/40, race 25
    // gives 20/40 = 0.5, and from race 45 on it stays at 1.
    const Case cases[] = {
        {1, false, false, 0},         {5, true, false, 0},           {6, false, false, 1.0f / 40},
        {10, true, false, 5.0f / 40}, {15, true, true, 10.0f / 40},  {25, true, false, 0.5f},
        {30, true, true, 25.0f / 40}, {35, true, false, 30.0f / 40}, {45, true, true, 1},
        {60, true, true, 1},          {61, false, false, 1},
    };
    for (const Case& c : cases) {
        StartRace(c.race);
        EXPECT_EQ(score.isBonusTrack, c.bonus) << "race " << c.race;
        EXPECT_EQ(ScoreManager::IsPlatformBonusRace(c.race), c.platformBonus) << "race " << c.race;
        EXPECT_FLOAT_EQ(score.globalDifficulty, c.difficulty) << "race " << c.race;
        EXPECT_EQ(score.finishPlace, 50);
    }
}

TEST_F(ScoreManagerTest, WinningStoresTruncatedScoreAndAdvances) {
    StartRace(7);
    // Rounding would give 13, so the 12 expected below shows that the fraction is cut off.
    score.currentScores = 12.9f;
    score.isWin = true;
    score.OnEndGame();
    EXPECT_EQ(UserGameData::currentRace, 8);
    EXPECT_EQ(UserGameData::currentScores, 12);
    EXPECT_EQ(UserGameData::bestScores, 12);
    EXPECT_EQ(UserGameData::learningLevels, 1);
    // The values are checked again after a restart and a load, which catches one that was changed
    // only in memory.
    platform.Restart();
    UserGameData::LoadData();
    EXPECT_EQ(UserGameData::currentRace, 8);
    EXPECT_EQ(UserGameData::currentScores, 12);
    EXPECT_EQ(UserGameData::learningLevels, 1);
}

TEST_F(ScoreManagerTest, LosingStoresZeroAndContinueRestoresTheTotal) {
    StartRace(7, 40);
    score.currentScores = 55.5f;
    score.isWin = false;
    score.OnEndGame();
    EXPECT_EQ(UserGameData::currentRace, 7);
    EXPECT_EQ(UserGameData::currentScores, 0);
    EXPECT_EQ(UserGameData::learningLevels, 0);
    EXPECT_FALSE(score.IsPossibleToContinue());

    // Continuing brings the lost total back as whole points, 55 of 55.5, even though
    // IsPossibleToContinue has just answered false; the method does not depend on that answer.
    score.OnContinueFromCheckpoint();
    EXPECT_TRUE(score.IsRestartFromCheckpoint);
    EXPECT_EQ(UserGameData::currentScores, 55);
    score.Init();
    EXPECT_FLOAT_EQ(score.currentScores, 55.0f) << "the fraction is dropped after the next start";
}

TEST_F(ScoreManagerTest, SkipRaceAdvancesWithTheLostTotal) {
    StartRace(9, 30);
    // No win is set, so the race ends as a loss and the 30 points are gone before SkipRace moves
    // on to race 10.
    score.OnEndGame();
    score.SkipRace();
    EXPECT_EQ(UserGameData::currentRace, 10);
    EXPECT_EQ(UserGameData::currentScores, 0);
}

TEST_F(ScoreManagerTest, DriftScoreFormulaAndPerfectBoost) {
    StartRace(3);
    score.OnDriftScore(2.0f, 0.0f);
    EXPECT_FLOAT_EQ(score.currentScores, 0.5f * 2.0f);
    EXPECT_EQ(score.OnSpeedBoostPerfect(), 2);
    EXPECT_EQ(score.OnSpeedBoostPerfect(), 3) << "a fever before the boost ran down stacks";
    const float before = score.currentScores;
    score.OnDriftScore(1.0f, 0.5f);
    // With 0.5 as the second argument and a scale of 3 this is 1.5 * 4.5 = 6.75 points. The call
    // before the boosts earned 0.5 * 2 = 1, without the factor 1.5.
    EXPECT_FLOAT_EQ(score.currentScores - before, (2 * 0.5f + 0.5f) * (1.5f * 1.0f * 3));
    score.OnDriftScore(0.0f, 0.0f);
    EXPECT_FALSE(score.IsBoostPerfect()) << "d = 0 adds nothing but still ends a run-down boost";
    EXPECT_FLOAT_EQ(score.PerfectScale(), 1);
}

TEST_F(ScoreManagerTest, PlatformBonusCapsTheMultiplierAtTwo) {
    StartRace(15);
    score.isPlatformBonusTrack = true;
    EXPECT_EQ(score.OnSpeedBoostPerfect(), 2);
    // On another track the second perfect in a row would give 3, as the test above shows.
    EXPECT_EQ(score.OnSpeedBoostPerfect(), 2);
}

TEST_F(ScoreManagerTest, CoinChainAndBonusPoints) {
    StartRace(2);
    EXPECT_EQ(score.OnCollectCoin(1), 10);
    EXPECT_EQ(score.OnCollectCoin(3), 30);
    score.AddBonusScores(500);
    // A coin is worth ten times its place in the chain, so the total is 10 + 30 + 500.
    EXPECT_FLOAT_EQ(score.currentScores, 540);
}

TEST_F(ScoreManagerTest, OneRespawnPerAttemptAndOnlyAfterACheckpoint) {
    StartRace(4);
    score.lastCheckpoint = 0;
    EXPECT_FALSE(score.CanRespawn()) << "a fall before any checkpoint loses";
    score.lastCheckpoint = 2;
    ASSERT_TRUE(score.CanRespawn());
    score.OnRespawn();
    // CanRespawn changes state: the call that refuses also re-arms the respawn, so the order of
    // these two checks matters and a caller should ask once per fall.
    EXPECT_FALSE(score.CanRespawn()) << "the second fall of the attempt loses";
    EXPECT_TRUE(score.CanRespawn()) << "and re-arms the respawn for the next attempt";
}

}  // namespace
