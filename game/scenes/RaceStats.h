#pragma once

namespace Engine {
class Object;
}
namespace GamePlay {
class ScoreManager;
class WorldManager;
}  // namespace GamePlay
namespace GamePlay::Cars {
class CarController;
}

namespace Scenes {

/// What happened in the current race attempt, for the end-of-race report of scripted runs. Gathered
/// from the events of the cars, the opponents' drivers and the score; gameplay code never writes it.
struct RaceStats {
    bool fell = false;
    int respawned = 0;
    int coins = 0;
    int perfectDrifts = 0;
    int fevers = 0;
    int botShortcuts = 0;
    int botsFell = 0;
    /// Jump finish: id of the score block the car rested on, -1 for none.
    int jumpBlock = -1;
    /// Jump finish: the block reward paid into the score.
    int jumpBonus = 0;
    /// Jump finish: lane multiplier (0 before the boost is fixed) and gauge level 0..1.
    int jumpLane = 0;
    float jumpGauge = 0;

    /// Starts counting a race that `world` has just set up, from zero. The subscriptions belong to
    /// `owner` and end with it; a second call replaces them.
    void Listen(const Engine::Object& owner, GamePlay::WorldManager& world, GamePlay::ScoreManager& score);

private:
    void ListenToPlayer(const Engine::Object& owner, GamePlay::Cars::CarController& car);
    void ListenToOpponent(const Engine::Object& owner, GamePlay::Cars::CarController& car);
};

}  // namespace Scenes
