/*
 * Polls on each Update until the managers exist and the gameplay state is current, then calls
 * StartRace directly, where RaceRunner would tap the start button.
 */
#include "game/scenes/RaceStarter.h"

#include "game/core/Managers.h"
#include "game/race/WorldManager.h"
#include "game/states/GameManager.h"
#include "game/states/GamePlayState.h"

namespace Scenes {

void RaceStarter::Update() {
    if (started_) {
        return;
    }
    const Core::GameManager* game = Core::Managers::Game();
    GamePlay::WorldManager* world = Core::Managers::World();
    if (!game || !world || !game->State() || game->State()->ToString() != "GamePlayState") {
        return;
    }
    world->StartRace(true);
    started_ = true;
}

}  // namespace Scenes
