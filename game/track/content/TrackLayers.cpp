/*
 * Sets up layer names and collision pairs on a physics scene, switching off only the pairs that
 * must not meet and leaving the rest as they were.
 */
#include "game/track/content/TrackLayers.h"

#include "engine/scene/PhysicsScene.h"

namespace GamePlay::Track::Content {
namespace {

// The physics scene's layers are 0..31.
constexpr int LAYER_COUNT = 32;

}  // namespace

void TrackLayers::Register(Engine::PhysicsScene& physics) {
    physics.SetLayerName(ROAD, ROAD_NAME);
    physics.SetLayerName(OBSTACLE, OBSTACLE_NAME);
    physics.SetLayerName(PICKUP, PICKUP_NAME);
    physics.SetLayerName(OPPONENT_CAR, OPPONENT_CAR_NAME);
    physics.SetLayerName(FINISH, FINISH_NAME);
    physics.SetLayerName(CHARACTER, CHARACTER_NAME);
    physics.SetLayerName(OPPONENT_FINISH, OPPONENT_FINISH_NAME);
    physics.SetLayersCollide(OPPONENT_CAR, PICKUP, false);
    // Covers unnamed layers too, and OPPONENT_FINISH against itself, so a collider on any other
    // layer cannot set off that line.
    for (int layer = 0; layer < LAYER_COUNT; ++layer) {
        if (layer != OPPONENT_CAR) {
            physics.SetLayersCollide(layer, OPPONENT_FINISH, false);
        }
    }
}

}  // namespace GamePlay::Track::Content
