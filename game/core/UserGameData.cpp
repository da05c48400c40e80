/*
 * Keeps progress and settings in static fields and moves them to and from the key-value store.
 * LoadData repairs values as it reads them, and the save functions all end in SaveAll, which
 * writes the full list from Values. Both directions go through Platform::Store(), so an
 * Installation must be alive. A key must be spelled the same in LoadData and Values, or its value
 * is lost between runs.
 */
#include "game/core/UserGameData.h"

#include <algorithm>

#include "engine/services/KeyValueStore.h"
#include "game/core/Platform.h"
#include "game/core/SteeringSensitivity.h"

namespace Core {

// These starting values are repeated in ResetToDefaults and as fallbacks in LoadData; change a
// default in all three.
int UserGameData::currentRace = 1;
int UserGameData::bestScores = 0;
int UserGameData::currentScores = 0;
int UserGameData::learningLevels = 0;
std::string UserGameData::userName = UserGameData::DEFAULT_USER_NAME;
int UserGameData::carColorId = 0;
int UserGameData::haptic = 1;
int UserGameData::sound = 1;
int UserGameData::music = 1;
int UserGameData::steeringSensitivity = SteeringSensitivity::DEFAULT_STEP;
int UserGameData::frameRate = 60;
int UserGameData::windowWidth = 0;
int UserGameData::windowHeight = 0;

namespace {

// A size outside the limits becomes 0, unknown, and is not clamped: 10 and 9000 both give 0.
int WindowSide(int pixels) {
    return pixels >= UserGameData::MIN_WINDOW && pixels <= UserGameData::MAX_WINDOW ? pixels : 0;
}

}  // namespace

void UserGameData::ResetToDefaults() {
    currentRace = 1;
    bestScores = 0;
    currentScores = 0;
    learningLevels = 0;
    userName = DEFAULT_USER_NAME;
    carColorId = 0;
    haptic = 1;
    sound = 1;
    music = 1;
    steeringSensitivity = SteeringSensitivity::DEFAULT_STEP;
    frameRate = 60;
    windowWidth = 0;
    windowHeight = 0;
}

void UserGameData::LoadData() {
    const Engine::KeyValueStore& store = Platform::Store();
    currentRace = RaceLimits::Clamp(store.GetInt("cl", 1));
    bestScores = std::clamp(store.GetInt("bs", 0), 0, MAX_SCORES);
    currentScores = std::clamp(store.GetInt("cs", 0), 0, MAX_SCORES);
    learningLevels = std::clamp(store.GetInt("ll", 0), 0, MAX_RACE);
    userName = store.GetString("un", DEFAULT_USER_NAME);
    const int colorId = store.GetInt("ccid", 0);
    // A bad colour id falls back to 0, not to the nearest id: 64 reads as 0, not 63.
    carColorId = colorId >= 0 && colorId < MAX_CAR_COLORS ? colorId : 0;
    // Any nonzero number counts as on, so a stored 5 loads as 1.
    haptic = store.GetInt("hptc", 1) != 0 ? 1 : 0;
    sound = store.GetInt("snd", 1) != 0 ? 1 : 0;
    music = store.GetInt("msc", 1) != 0 ? 1 : 0;
    const int sensitivity = store.GetInt("ssens", SteeringSensitivity::DEFAULT_STEP);
    steeringSensitivity =
        SteeringSensitivity::Valid(sensitivity) ? sensitivity : SteeringSensitivity::DEFAULT_STEP;
    // Anything but 30 reads as 60, including 45.
    frameRate = store.GetInt("fps", 60) == 30 ? 30 : 60;
    windowWidth = WindowSide(store.GetInt("winw", 0));
    windowHeight = WindowSide(store.GetInt("winh", 0));
}

void UserGameData::SaveData(bool isWin) {
    if (isWin) {
        // The count goes up before SaveAll so that the same write stores it.
        learningLevels += 1;
    }
    SaveAll();
}

void UserGameData::SaveCarData() {
    SaveAll();
}

void UserGameData::SaveUserName(const std::string& name) {
    userName = name;
    SaveAll();
}

void UserGameData::SaveSettings() {
    SaveAll();
}

bool UserGameData::CanSaveProgress() {
    // Installed() comes first because Store() is valid only while an Installation lives.
    return Platform::Installed() && Platform::Store().CanSave();
}

void UserGameData::SaveAll() {
    Platform::Store().SetAll(Values());
}

Engine::StoredValues UserGameData::Values() {
    return {
        {"cl", currentRace},    {"bs", bestScores},
        {"cs", currentScores},  {"ll", learningLevels},
        {"un", userName},       {"ccid", carColorId},
        {"hptc", haptic},       {"snd", sound},
        {"msc", music},         {"ssens", steeringSensitivity},
        {"fps", frameRate},     {"winw", windowWidth},
        {"winh", windowHeight},
    };
}

}  // namespace Core
