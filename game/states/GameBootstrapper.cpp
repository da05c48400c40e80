/*
 * Start hands a coroutine to the engine, which initialises the services, suspends for LOAD_DELAY
 * so that frames keep running, and then asks the scene to load SceneName.
 */
#include "game/states/GameBootstrapper.h"

#include "engine/core/Scene.h"
#include "engine/services/AnalyticsClient.h"
#include "engine/services/SocialSdk.h"
#include "game/core/Platform.h"

namespace Core {

void GameBootstrapper::Start() {
    StartRoutine(LoadGame());
}

void GameBootstrapper::InitializeAnalytics() {
    Platform::Analytics().Initialize();
    Platform::Social().Initialize();
}

Engine::Routine GameBootstrapper::LoadGame() {
    InitializeAnalytics();
    co_await Engine::Wait(LOAD_DELAY);
    GetScene().LoadScene(SceneName);
}

}  // namespace Core
