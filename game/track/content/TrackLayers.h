#pragma once

#include <cstdint>
#include <string_view>

namespace Engine {
class PhysicsScene;
}

namespace GamePlay::Track::Content {

/// The physics layers the track's templates put their colliders on, in one place. The cars' ground
/// ray looks for ROAD; opponents (OPPONENT_CAR) must not reach the PICKUP triggers but do reach FINISH,
/// and only they reach OPPONENT_FINISH.
struct TrackLayers {
    static constexpr int ROAD = 8;
    static constexpr int OBSTACLE = 9;
    static constexpr int PICKUP = 10;
    static constexpr int OPPONENT_CAR = 11;
    static constexpr int FINISH = 12;
    static constexpr int CHARACTER = 13;
    static constexpr int OPPONENT_FINISH = 14;

    static constexpr const char* ROAD_NAME = "Road";
    static constexpr const char* OBSTACLE_NAME = "Obstacle";
    static constexpr const char* PICKUP_NAME = "Pickup";
    static constexpr const char* OPPONENT_CAR_NAME = "OpponentCar";
    static constexpr const char* FINISH_NAME = "Finish";
    static constexpr const char* CHARACTER_NAME = "Character";
    static constexpr const char* OPPONENT_FINISH_NAME = "OpponentFinish";

    /// Names the layers, keeps opponent cars out of the pickup triggers and everything else out of
    /// the opponents' finish line.
    static void Register(Engine::PhysicsScene& physics);
    /// What a car's ground test counts as road.
    static constexpr uint32_t RoadMask() { return 1u << ROAD; }
};

/// Collider tags the cars tell objects apart by.
struct TrackTags {
    static constexpr const char* ROAD = "road";
    static constexpr const char* HARD_BLOCK = "hard_block";
    static constexpr const char* FINISH_RAMP = "finish_ramp";
    static constexpr const char* FINISH_ROAD = "finish_road";
    static constexpr const char* FINISH = "finish";
    static constexpr const char* CHECKPOINT = "checkpoint";
    static constexpr const char* COIN = "coin";
    static constexpr const char* FINISH_BOOST = "finish_boost";
    static constexpr const char* SCALE_BLOCK = "scale_block";
    static constexpr const char* PERFECT_DRIFT_ZONE = "perfect_drift_zone";
    static constexpr const char* NO_BATCH = "no_batch";

    /// Surfaces a car drives on: touching one is no hit.
    static bool IsDrivingSurface(std::string_view tag) {
        return tag == ROAD || tag == FINISH_ROAD || tag == FINISH_RAMP;
    }
};

}  // namespace GamePlay::Track::Content
