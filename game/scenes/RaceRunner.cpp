#include "game/scenes/RaceRunner.h"

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/cars/CarController.h"
#include "game/cars/OpponentAI.h"
#include "game/core/GameManager.h"
#include "game/core/GameOverState.h"
#include "game/core/GamePlayState.h"
#include "game/core/Managers.h"
#include "game/race/PositionController.h"
#include "game/race/RaceStats.h"
#include "game/race/ScoreManager.h"
#include "game/race/WorldManager.h"
#include "game/track/TrackManager.h"

namespace Scenes {

namespace {

bool InState(const char* name) {
    const Core::GameManager* game = Core::Managers::Game();
    return game && game->State() && game->State()->ToString() == name;
}

nlohmann::json Place(int finishPlace) {
    return finishPlace == 50 ? nlohmann::json(nullptr) : nlohmann::json(finishPlace);
}

nlohmann::json Places(GamePlay::WorldManager& world, bool won) {
    nlohmann::json places = nlohmann::json::object();
    if (!world.isMultiplayerRace) {
        places["0"] = won ? nlohmann::json(1) : nlohmann::json(nullptr);
        return places;
    }
    if (world.PlayerCar && world.PlayerCar->RaceData()) {
        places["0"] = Place(world.PlayerCar->RaceData()->finishPlace);
    }
    for (const auto& opponent : world.Opponents) {
        if (opponent && opponent->isActivePlayer && opponent->RaceData()) {
            places[std::to_string(opponent->id)] = Place(opponent->RaceData()->finishPlace);
        }
    }
    return places;
}

}  // namespace

void RaceRunner::FixedUpdate() {
    if (phase_ == Phase::Racing) {
        steps_++;
    }
}

void RaceRunner::Update() {
    if (phase_ == Phase::WaitingForStart && InState("GamePlayState")) {
        PressStart();
    } else if (phase_ == Phase::Racing && InState("GameOverState")) {
        Report();
    }
}

void RaceRunner::PressStart() {
    GamePlay::WorldManager* world = Core::Managers::World();
    if (!world) {
        return;
    }
    world->StartRace(true);
    phase_ = Phase::Racing;
    steps_ = 0;
    startTime_ = Engine::Time::time();
    wallStart_ = std::chrono::steady_clock::now();
}

void RaceRunner::Report() {
    GamePlay::ScoreManager& score = *Core::Managers::Score();
    GamePlay::WorldManager& world = *Core::Managers::World();
    const GamePlay::RaceStats& stats = GamePlay::RaceStats::Current();
    const bool won = score.isWin;
    // The end-of-game step has already moved the race number past a won race.
    const int race = won ? score.currentRace - 1 : score.currentRace;
    const auto* track = GamePlay::Track::TrackManager::Current();
    const double wallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart_).count();
    nlohmann::json line = {
        {"race", race},
        {"attempt", attempt_},
        {"cohort", Core::GameManager::Cohort()},
        {"multiplayer", world.isMultiplayerRace},
        {"players", world.activePlayersCount},
        {"bonus", score.isBonusTrack},
        {"platformBonus", score.isPlatformBonusTrack},
        {"roadSize", track ? track->roadSize() : 0.0f},
        {"result", won ? "won" : "lost"},
        {"finishPlace", score.finishPlace},
        {"places", Places(world, won)},
        {"score", static_cast<int>(score.currentScores)},
        {"bestScore", score.bestScores},
        {"simSeconds", Engine::Time::time() - startTime_},
        {"wallMs", wallMs},
        {"steps", steps_},
        {"fell", stats.fell},
        {"respawned", stats.respawned},
        {"coins", stats.coins},
        {"perfectDrifts", stats.perfectDrifts},
        {"fevers", stats.fevers},
        {"botShortcuts", stats.botShortcuts},
        {"botsFell", stats.botsFell},
        {"jumpBlock", stats.jumpBlock >= 0 ? nlohmann::json(stats.jumpBlock) : nlohmann::json(nullptr)},
        {"jumpBonus", stats.jumpBonus},
        {"jumpLane", stats.jumpLane},
        {"jumpGauge", stats.jumpGauge},
    };
    if (out) {
        *out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << std::endl;
    }
    GoOn(won);
}

void RaceRunner::GoOn(bool won) {
    GamePlay::ScoreManager& score = *Core::Managers::Score();
    const int race = won ? score.currentRace - 1 : score.currentRace;
    if (won) {
        attempt_ = 1;
    } else if (++attempt_ > MAX_TRIES) {
        // What the skip-race button does after its video.
        score.SkipRace();
        attempt_ = 1;
    }
    const bool finished = (won || attempt_ == 1) && race >= lastRace;
    if (finished) {
        phase_ = Phase::Done;
        if (onDone) {
            onDone();
        }
        return;
    }
    phase_ = Phase::WaitingForStart;
    // What the end screen's next button does.
    Core::Managers::Game()->SetState<Core::GamePlayState>();
}

}  // namespace Scenes
