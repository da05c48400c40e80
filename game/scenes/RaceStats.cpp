/*
 * Counts the events of one attempt through callbacks that write straight into the struct's fields.
 * Listen clears the fields and then attaches to the score, the player's car and the opponents. The
 * callbacks capture `this`, so the struct must stay at its address for as long as the owner's
 * subscriptions live.
 */
#include "game/scenes/RaceStats.h"

#include "engine/core/Event.h"
#include "game/cars/CarController.h"
#include "game/cars/FeverModeController.h"
#include "game/cars/OpponentAI.h"
#include "game/race/WorldManager.h"
#include "game/score/ScoreManager.h"

#include <utility>

namespace Scenes {

namespace {

// Dropping the owner's earlier subscription first keeps repeated Listen calls from stacking up.
// Without it, a car still present in the second race would count each coin twice.
template <class... Args, class Callback>
void Replace(Engine::Event<Args...>& event, const Engine::Object& owner, Callback callback) {
    event.Unsubscribe(owner);
    event.Subscribe(owner, std::move(callback));
}

}  // namespace

void RaceStats::Listen(const Engine::Object& owner, GamePlay::WorldManager& world,
                       GamePlay::ScoreManager& score) {
    *this = RaceStats{};
    Replace(score.OnBonusScores, owner, [this](float, int bonus) { jumpBonus = bonus; });
    if (world.PlayerCar) {
        ListenToPlayer(owner, *world.PlayerCar);
    }
    for (const auto& opponent : world.Opponents) {
        if (!opponent) {
            continue;
        }
        Replace(opponent->OnShortcutTaken, owner, [this] { botShortcuts += 1; });
        if (opponent->Car) {
            ListenToOpponent(owner, *opponent->Car);
        }
    }
}

void RaceStats::ListenToPlayer(const Engine::Object& owner, GamePlay::Cars::CarController& car) {
    // A fall sets a flag while respawns are counted, so two respawns give 2 but `fell` is just
    // true.
    Replace(car.OnFell, owner, [this] { fell = true; });
    Replace(car.OnRespawning, owner, [this] { respawned += 1; });
    Replace(car.OnCoinPicked, owner, [this](glm::vec3) { coins += 1; });
    Replace(car.OnDriftZoneComplete, owner, [this] { perfectDrifts += 1; });
    Replace(car.OnFinishBoostFixed, owner, [this](int lane, float gauge) {
        jumpLane = lane;
        jumpGauge = gauge;
    });
    Replace(car.OnRestOnBlock, owner, [this](int block) { jumpBlock = block; });
    // A car may have no fever controller; `fevers` then stays 0.
    if (GamePlay::Cars::FeverModeController* fever = car.Fever()) {
        Replace(fever->OnFeverStart, owner, [this](int) { fevers += 1; });
    }
}

void RaceStats::ListenToOpponent(const Engine::Object& owner, GamePlay::Cars::CarController& car) {
    Replace(car.OnFell, owner, [this] { botsFell += 1; });
    Replace(car.OnDriftZoneComplete, owner, [this] { perfectDrifts += 1; });
}

}  // namespace Scenes
