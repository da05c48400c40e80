#include "game/track/content/TrackLayers.h"

#include "engine/scene/PhysicsScene.h"

namespace GamePlay::Track::Content {

void TrackLayers::Register(Engine::PhysicsScene& physics) {
    physics.SetLayerName(ROAD, ROAD_NAME);
    physics.SetLayerName(OBSTACLE, OBSTACLE_NAME);
    physics.SetLayerName(PICKUP, PICKUP_NAME);
    physics.SetLayerName(OPPONENT_CAR, OPPONENT_CAR_NAME);
    physics.SetLayerName(FINISH, FINISH_NAME);
    physics.SetLayerName(CHARACTER, CHARACTER_NAME);
    physics.SetLayersCollide(OPPONENT_CAR, PICKUP, false);
}

}  // namespace GamePlay::Track::Content
