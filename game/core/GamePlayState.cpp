/*
 * Starts a race by setting the clock and then initialising the score manager; at 1.35 scaled
 * seconds per real second, 0.02-second physics steps come 67.5 times a real second.
 */
#include "game/core/GamePlayState.h"

#include "engine/core/Time.h"
#include "game/core/Managers.h"
#include "game/race/ScoreManager.h"

namespace Core {

void GamePlayState::OnActivate() {
    Engine::Time::SetTimeScale(PLAY_TIME_SCALE);
    Engine::Time::SetFixedDeltaTime(PHYSICS_STEP);
    if (auto* score = Managers::Score()) {
        score->Init();
        score->IsRestartFromCheckpoint = false;
    }
}

void GamePlayState::OnUpdate() {}

}  // namespace Core
