#pragma once

#include <string>

namespace Core {

/// The player's saved progress and settings, and the only reader and writer of the key-value store.
/// Keys, types and defaults are a stored format: data saved by earlier runs must load unchanged.
class UserGameData {
public:
    static int currentRace;       // "cl", next race to play, from 1
    static int bestScores;        // "bs"
    static int currentScores;     // "cs", whole points carried into the next race
    static int learningLevels;    // "ll", races won
    static std::string userName;  // "un"
    static int carColorId;        // "ccid"
    static int haptic;            // "hptc", 1 on, 0 off
    static int sound;             // "snd", 1 on, 0 off
    static int music;             // "msc", 1 on, 0 off

    static constexpr const char* DEFAULT_USER_NAME = "玩家 1";

    /// Reads every key, using the default for a missing (or wrongly typed) one. Never writes.
    static void LoadData();
    /// Writes "cl", "bs", "cs"; a win first adds one to learningLevels and writes "ll" too.
    static void SaveData(bool isWin);
    static void SaveCarData();
    static void SaveUserName(const std::string& name);
    static void SaveSettings();
    /// The in-memory defaults of a fresh install (tests).
    static void ResetToDefaults();
};

}  // namespace Core
