#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "game/track/CoinRings.h"
#include "game/track/PartType.h"

namespace GamePlay::Track::Content {

/// What a part file describes: a chain part of one pool, or one of the fixed parts of every track.
enum class PartKind { Chain, Start, FinishPlatform, FinishJump };

/// One road control point in the part's local space (origin = where the part is placed).
struct RoadPoint {
    glm::vec3 position{0};
    /// Width multiplier; the race's road width is applied on top by the part controller.
    float size = 1.0f;
};

struct RoadData {
    std::vector<RoadPoint> points;
    /// "TrackRoad" or "TrackRoadDark": the batching groups roads by these names.
    std::string material = "TrackRoad";
    /// Spline-percent ranges (x from, y to) without road mesh and collider: jumps.
    std::vector<glm::dvec2> gaps;
    /// Width kept on bonus platform parts, whose road is not fitted to the race (0 elsewhere).
    float modelledWidth = 0.0f;
};

/// A wall along one road edge between two spline percents.
struct HardWall {
    /// -1 left, +1 right of the direction of travel.
    int side = 1;
    double from = 0.0;
    double to = 1.0;
    float height = 1.4f;
    bool IsApplyOffset = true;
};

/// Loose blocks every 10 units along both road edges.
struct SideBlocks {};

/// A one-way barrier across the road at a spline percent.
struct GateBarrier {
    double percent = 0.5;
};

/// Rings of coins (and optionally cones) around a point; defaults are the ring controller's.
struct CoinCircle : CoinRings {
    glm::vec3 centre{0};
};

/// The loop's own road colliders: one for narrow roads, one for wide roads, along the road spline.
struct LoopColliders {
    float narrowWidth = 20.0f;
    float wideWidth = 28.0f;
};

/// Blocks beside a bonus part's road; their x size is the distance from the centre line to their outer edge.
struct BonusBorders {
    struct Block {
        glm::vec3 position{0};
        glm::vec3 size{1};
        /// Euler degrees; a pitch lets a block follow a sloping road.
        glm::vec3 rotation{0};
    };
    std::vector<Block> blocks;
};

/// The drivable shape of a bonus platform: a wide slab along its own spline.
struct PlatformShape {
    std::vector<RoadPoint> points;
    float width = 60.0f;
};

/// A dancing roadside character.
struct Character {
    glm::vec3 position{0};
    /// Which of the three dances; -1 lets the character choose.
    int Dance_Id = -1;
    float yaw = 0.0f;
};

/// A kicker: a wedge rising along +z (turned by `yaw`), drivable, tagged `tag`.
struct Ramp {
    glm::vec3 position{0};
    float length = 20.0f;
    float width = 20.0f;
    float height = 4.0f;
    float yaw = 0.0f;
    std::string tag = "road";
};

/// Scenery without behaviour: a box.
struct Decoration {
    glm::vec3 position{0};
    glm::vec3 size{1};
    float yaw = 0.0f;
    glm::vec3 colour{0.8f};
    bool solid = false;
};

/// The start gates across the road at a spline percent, with the start line.
struct StartGates {
    double percent = 0.5;
};

/// The two side barriers of the start part or of the jump finish entry.
struct SideBorders {
    float length = 100.0f;
};

/// Road behind the start part's origin, where the back rows of a full grid stand: a slab with kerbs
/// fitted to the race's width, and side borders where the start road has them. Built out of the world;
/// the start part brings it in for a grid that needs it.
struct RoadApron {
    float length = 16.0f;
};

/// The platform finish line: gate, trigger tagged "finish" and firework guns.
struct FinishLine {
    double percent = 0.5;
};

/// The jump finish's boost ramp: trigger tagged "finish_boost" and the three multiplier lanes.
struct BoostRamp {
    glm::vec3 position{0};
};

/// A straight landing road tagged "finish_road".
struct FinishRoad {
    glm::vec3 from{0};
    glm::vec3 to{0, 0, 10};
    float width = 30.0f;
};

/// The jump finish's score row, its platform, side borders and bonus wall.
struct FinishScale {
    glm::vec3 position{0};
};

/// A firework that goes off once when a car passes its trigger.
struct JumpFirework {
    glm::vec3 position{0};
};

using PartObject = std::variant<HardWall, SideBlocks, GateBarrier, CoinCircle, LoopColliders, BonusBorders,
                                PlatformShape, Character, Ramp, Decoration, StartGates, SideBorders,
                                FinishLine, BoostRamp, FinishRoad, FinishScale, JumpFirework, RoadApron>;

/// One track part template as read from its file.
struct TrackPartData {
    /// The file it came from, for messages.
    std::string file;
    std::string name;
    PartKind kind = PartKind::Chain;
    /// Pool of a chain part.
    PartType pool = PartType::SUPER_EASY;
    /// Index within the pool (chain parts); a pool's ids run 0, 1, 2, ...
    int id = 0;
    bool isBonusPlatform = false;
    bool IsLoopPart = false;
    RoadData road;
    std::vector<int> CoinsSpawnPoints;
    std::vector<PartObject> objects;
};

}  // namespace GamePlay::Track::Content
