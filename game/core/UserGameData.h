#pragma once

#include "engine/services/KeyValueStore.h"
#include "game/core/RaceLimits.h"

#include <string>

namespace Core {

/// The player's saved progress and settings, and the only reader and writer of the key-value store.
/// Keys, types and defaults are a stored format: data saved by earlier runs must load unchanged.
/// Memory is the truth: every save writes all keys in one transaction, so a save that failed is made
/// good by the next, and a crash leaves the previous save or this one, never a mix.
class UserGameData {
public:
    static int currentRace;          // "cl", next race to play, 1..MAX_RACE
    static int bestScores;           // "bs", 0..MAX_SCORES
    static int currentScores;        // "cs", whole points carried into the next race, 0..MAX_SCORES
    static int learningLevels;       // "ll", races won, 0..MAX_RACE
    static std::string userName;     // "un"
    static int carColorId;           // "ccid", 0..MAX_CAR_COLORS - 1
    static int haptic;               // "hptc", 1 on, 0 off
    static int sound;                // "snd", 1 on, 0 off
    static int music;                // "msc", 1 on, 0 off
    static int steeringSensitivity;  // "ssens", a step of SteeringSensitivity
    static int frameRate;            // "fps", 60 or 30 frames a second
    static int windowWidth;          // "winw", the desktop window's last width in pixels; 0 unknown
    static int windowHeight;         // "winh"

    static constexpr const char* DEFAULT_USER_NAME = "玩家 1";
    /// The highest race a save may hold: the one limit the command line uses too.
    static constexpr int MAX_RACE = RaceLimits::LAST;
    /// The most points a save may hold; a race adds far fewer than the headroom left to INT_MAX.
    static constexpr int MAX_SCORES = 1000000000;
    /// The most car colours a colour set may offer.
    static constexpr int MAX_CAR_COLORS = 64;
    /// Window sizes kept between runs, pixels (the command line's limits).
    static constexpr int MIN_WINDOW = 16;
    static constexpr int MAX_WINDOW = 8192;

    /// Reads every key, using the default for a missing (or wrongly typed) one and bringing each value
    /// into its range. Never writes.
    static void LoadData();
    /// Saves; a win first adds one to learningLevels.
    static void SaveData(bool isWin);
    static void SaveCarData();
    static void SaveUserName(const std::string& name);
    static void SaveSettings();
    /// False while progress cannot be kept (the storage takes no writes, or lives in memory only);
    /// play goes on from memory and every save tries again.
    static bool CanSaveProgress();
    /// The in-memory defaults of a fresh install (tests).
    static void ResetToDefaults();
    /// Every saved key with its value in memory, as SaveAll writes them.
    static Engine::StoredValues Values();

private:
    static void SaveAll();
};

}  // namespace Core
