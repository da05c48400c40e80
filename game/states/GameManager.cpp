/*
 * Runs the game as one current state that gets OnUpdate each frame. Events from the UI and the
 * race world, subscribed in Awake, switch that state through SetStateTo. Start loads the saved
 * data, applies launch options and the cohort, and enters GamePlayState last, because activating
 * it sets up the world from those values.
 */
#include "game/states/GameManager.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/camera/CameraManager.h"
#include "game/cars/NicknameBase.h"
#include "game/core/ABTesting.h"
#include "game/core/Constants.h"
#include "game/core/LaunchOptions.h"
#include "game/core/Managers.h"
#include "game/core/UserGameData.h"
#include "game/race/WorldManager.h"
#include "game/services/VibroManager.h"
#include "game/states/GameOverState.h"
#include "game/states/GamePlayState.h"
#include "game/states/_StatesBase.h"
#include "game/ui/UIManager.h"

namespace Core {
namespace {

struct CohortRow {
    const char* id;
    int maxOpponents;
    bool cameraView3rd;
    bool higherStartSpeed;
};

// Matched by exact id; a cohort with no row leaves the opponent count and flags as they were.
constexpr CohortRow kCohorts[] = {
    {"multiplayer_1v3", 3, false, false},
    {"multiplayer_1v3_camera_angle_3rd", 3, true, false},
    {"multiplayer_1v3_higher_start_speed", 3, false, true},
    {"multiplayer_1v5", 5, false, false},
};

}  // namespace

const LaunchOptions& GameManager::Launch() const {
    return GetScene().Extension<LaunchOptions>();
}

std::string GameManager::Cohort() const {
    return Launch().cohort.value_or(COHORT);
}

void GameManager::Awake() {
    if (auto* ui = GetComponent<UI::UIManager>()) {
        ui->OnRaceRequested.Subscribe(*this, [this] { SetState<GamePlayState>(); });
    }
    if (auto* world = GetComponent<GamePlay::WorldManager>()) {
        world->OnGameOver.Subscribe(*this, [this] { SetState<GameOverState>(); });
    }
}

void GameManager::Start() {
    UserGameData::LoadData();
    Engine::Time::SetTargetFrameRate(UserGameData::frameRate);
    Engine::Time::SetVSyncCount(0);
    // Must follow LoadData, so that a race given at launch replaces the saved one.
    if (const auto race = Launch().race) {
        UserGameData::currentRace = *race;
    }
    ABTestingSetup();
    if (auto* vibro = Managers::Vibro()) {
        vibro->Init();
    }
    GamePlay::Cars::NicknameBase::Shuffle();
    SetState<GamePlayState>();
}

void GameManager::Update() {
    if (_StatesBase* state = State()) {
        state->OnUpdate();
    }
}

void GameManager::ABTestingSetup() {
    const std::string cohort = Cohort();
    Engine::Log::Write("cohort = " + cohort);
    for (const CohortRow& row : kCohorts) {
        if (cohort != row.id) {
            continue;
        }
        ABTesting::IS_MULTIPLAYER = true;
        Constants::MAX_OPPONENTS_COUNT = row.maxOpponents;
        // The OR keeps a flag that is already on; a row can switch it on but not off.
        ABTesting::CAMERA_VIEW_3RD = ABTesting::CAMERA_VIEW_3RD || row.cameraView3rd;
        ABTesting::HIGHER_START_SPEED = ABTesting::HIGHER_START_SPEED || row.higherStartSpeed;
        break;
    }
    // Applied after the row so that an override wins over the cohort, and before the camera is set
    // so that it runs with the final values.
    Launch().overrides.Apply();
    if (auto* cam = Managers::Cam()) {
        cam->SetRaceCam();
    }
}

void GameManager::SetStateTo(_StatesBase* (*find)(Engine::SceneObject&)) {
    if (_StatesBase* current = State()) {
        current->OnDeactivate();
    }
    // The old state is deactivated before the new one is looked up. If no such component is found
    // the current state becomes null, and Update does nothing until the next switch.
    currentState_ = find(GetSceneObject());
    if (_StatesBase* next = State()) {
        next->OnActivate();
    }
}

}  // namespace Core
