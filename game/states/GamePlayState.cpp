/*
 * Activation sets the clock first, then scores, colours, world and messages, and shows the home
 * screen. A normal entry stops there with the start camera; a restart from a checkpoint goes on to
 * the race camera and starts the race at once. While active, the state only forwards each frame to
 * the world.
 */
#include "game/states/GamePlayState.h"

#include "engine/core/Time.h"
#include "game/camera/CameraManager.h"
#include "game/core/Constants.h"
#include "game/core/Managers.h"
#include "game/race/WorldManager.h"
#include "game/score/ScoreManager.h"
#include "game/track/ColorManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/messages/MessageManager.h"

namespace Core {

void GamePlayState::OnActivate() {
    Engine::Time::SetTimeScale(Constants::PLAY_TIME_SCALE);
    Engine::Time::SetFixedDeltaTime(Constants::PHYSICS_STEP);
    GamePlay::ScoreManager* score = Managers::Score();
    if (score) {
        score->Init();
    }
    if (auto* colors = Managers::Colors()) {
        colors->SetUpColors();
    }
    GamePlay::WorldManager* world = Managers::World();
    if (world) {
        world->InitWorld();
    }
    if (auto* messages = Managers::Messages()) {
        messages->Init();
    }
    if (auto* ui = Managers::UI()) {
        ui->SetState(UI::MenuUIState::HOME_SCREEN);
    }
    const bool fromCheckpoint = score && score->IsRestartFromCheckpoint;
    if (auto* cam = Managers::Cam(); cam && fromCheckpoint) {
        cam->ToRaceCam_AfterRespawn();
    } else if (cam) {
        cam->ToStartVCAM();
    }
    // Needs InitWorld to have run, and comes after the home screen so that the race start has the
    // last word.
    if (fromCheckpoint && world) {
        world->StartRace(false);
    }
    if (score) {
        // The request counts for one activation; left set, the next entry would skip the home
        // screen too.
        score->IsRestartFromCheckpoint = false;
    }
}

void GamePlayState::OnUpdate() {
    if (auto* world = Managers::World()) {
        world->WorldUpdate();
    }
}

}  // namespace Core
