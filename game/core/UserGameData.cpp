#include "game/core/UserGameData.h"

#include "engine/services/KeyValueStore.h"
#include "game/core/Platform.h"

namespace Core {

int UserGameData::currentRace = 1;
int UserGameData::bestScores = 0;
int UserGameData::currentScores = 0;
int UserGameData::learningLevels = 0;
std::string UserGameData::userName = UserGameData::DEFAULT_USER_NAME;
int UserGameData::carColorId = 0;
int UserGameData::haptic = 1;
int UserGameData::sound = 1;
int UserGameData::music = 1;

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
}

void UserGameData::LoadData() {
    const Engine::KeyValueStore& store = Platform::Store();
    currentRace = store.GetInt("cl", 1);
    bestScores = store.GetInt("bs", 0);
    currentScores = store.GetInt("cs", 0);
    learningLevels = store.GetInt("ll", 0);
    userName = store.GetString("un", DEFAULT_USER_NAME);
    carColorId = store.GetInt("ccid", 0);
    haptic = store.GetInt("hptc", 1);
    sound = store.GetInt("snd", 1);
    music = store.GetInt("msc", 1);
}

void UserGameData::SaveData(bool isWin) {
    Engine::KeyValueStore& store = Platform::Store();
    store.SetInt("cl", currentRace);
    store.SetInt("bs", bestScores);
    store.SetInt("cs", currentScores);
    if (isWin) {
        learningLevels += 1;
        store.SetInt("ll", learningLevels);
    }
}

void UserGameData::SaveCarData() {
    Platform::Store().SetInt("ccid", carColorId);
}

void UserGameData::SaveUserName(const std::string& name) {
    userName = name;
    Platform::Store().SetString("un", userName);
}

void UserGameData::SaveSettings() {
    Platform::Store().SetInt("hptc", haptic);
    Platform::Store().SetInt("snd", sound);
    Platform::Store().SetInt("msc", music);
}

}  // namespace Core
