#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "game/core/AssetPaths.h"
#include "game/track/content/TrackPartGeometry.h"
#include "game/track/content/TrackPartLibrary.h"
#include "game/track/content/TrackPartLoader.h"

namespace GamePlay::Track::Content {
namespace {

// How far the shipped parts may go for an arcade car at full speed (about 22 to 35 units/s, turning
// at most about 70-90 degrees a second).
constexpr float MIN_DRIVABLE_RADIUS = 24.0f;
constexpr float MAX_GRADE = 0.16f;
constexpr float FALL_MARGIN = 5.0f;

class ShippedParts : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        library_ = new TrackPartLibrary();
        valid_ = library_->LoadDirectory(Core::AssetPaths::Get("tracks"));
    }
    static void TearDownTestSuite() { delete library_; }

    static TrackPartLibrary* library_;
    static bool valid_;
};

TrackPartLibrary* ShippedParts::library_ = nullptr;
bool ShippedParts::valid_ = false;

TEST_F(ShippedParts, LoadWithoutErrors) {
    EXPECT_TRUE(valid_);
    for (const std::string& error : library_->Errors()) {
        ADD_FAILURE() << error;
    }
    EXPECT_NE(library_->Start(), nullptr);
    EXPECT_NE(library_->FinishPlatform(), nullptr);
    EXPECT_NE(library_->FinishJump(), nullptr);
    EXPECT_FALSE(library_->TestTrack().empty());
}

// More than the maps reach, so generated races vary.
TEST_F(ShippedParts, PoolsHoldEnoughParts) {
    const std::pair<PartType, size_t> wanted[] = {{PartType::SUPER_EASY, 9},     {PartType::EASY, 7},
                                                  {PartType::MEDIUM, 9},         {PartType::HARD, 8},
                                                  {PartType::BONUS_PLATFORM, 5}, {PartType::BONUS_LONG, 6}};
    for (const auto& [pool, size] : wanted) {
        EXPECT_GE(library_->Pool(pool).size(), size) << TrackPartLoader::PoolName(pool);
    }
}

TEST_F(ShippedParts, RunDownhillWithinReachOfTheirEnd) {
    for (const TrackPartData* part : library_->AllParts()) {
        const RoadShape shape = MeasureRoad(*part);
        if (part->kind == PartKind::Chain || part->kind == PartKind::Start) {
            EXPECT_LT(shape.endHeight, shape.startHeight)
                << part->file << " does not end lower than it starts";
        }
        EXPECT_GE(shape.lowestHeight, shape.endHeight - FALL_MARGIN)
            << part->file << " dips too far below its end";
        EXPECT_LE(shape.steepestGrade, MAX_GRADE) << part->file;
        EXPECT_GE(shape.tightestRadius, MIN_DRIVABLE_RADIUS) << part->file;
    }
}

// The finish is the lowest road: nothing of it lies below its own origin, where the fall test measures.
TEST_F(ShippedParts, FinishesAreFlatAtTheirOrigin) {
    for (const TrackPartData* finish : {library_->FinishPlatform(), library_->FinishJump()}) {
        ASSERT_NE(finish, nullptr);
        const RoadShape shape = MeasureRoad(*finish);
        EXPECT_NEAR(shape.lowestHeight, 0.0f, 1e-3f) << finish->file;
        EXPECT_NEAR(shape.endHeight, 0.0f, 1e-3f) << finish->file;
    }
}

// Medium and hard parts carry turns sharp enough for perfect-drift zones; the gentlest carry none.
TEST_F(ShippedParts, TurnZonesGrowWithDifficulty) {
    for (const TrackPartData& part : library_->Pool(PartType::SUPER_EASY)) {
        EXPECT_TRUE(MeasureRoad(part).turnZones.empty()) << part.file;
    }
    for (PartType pool : {PartType::EASY, PartType::MEDIUM, PartType::HARD}) {
        for (const TrackPartData& part : library_->Pool(pool)) {
            EXPECT_FALSE(MeasureRoad(part).turnZones.empty()) << part.file;
        }
    }
}

// Bonus borders are fitted assuming the road runs along z through x = 0.
TEST_F(ShippedParts, BorderedRoadsRunStraightAlongZ) {
    for (const TrackPartData* part : library_->AllParts()) {
        for (const PartObject& object : part->objects) {
            if (!std::holds_alternative<BonusBorders>(object)) {
                continue;
            }
            for (const RoadPoint& p : part->road.points) {
                EXPECT_NEAR(p.position.x, 0.0f, 1e-3f) << part->file;
            }
        }
    }
}

// The road's centre-line height at `z`, between the control points of a road that runs along z.
float RoadHeightAt(const RoadData& road, float z) {
    const std::vector<RoadPoint>& points = road.points;
    for (size_t i = 1; i < points.size(); ++i) {
        const glm::vec3 a = points[i - 1].position;
        const glm::vec3 b = points[i].position;
        if (z <= b.z || i + 1 == points.size()) {
            const float t = b.z > a.z ? std::clamp((z - a.z) / (b.z - a.z), 0.0f, 1.0f) : 0.0f;
            return a.y + t * (b.y - a.y);
        }
    }
    return points.empty() ? 0.0f : points.front().position.y;
}

// A border block stands on its road from end to end: on a sloping road it is pitched with it instead of
// hanging in the air over the road further down.
TEST_F(ShippedParts, BonusBordersStandOnTheirRoad) {
    constexpr float MOST_GAP = 0.25f;
    for (const TrackPartData* part : library_->AllParts()) {
        if (part->isBonusPlatform) {
            continue;  // the platform's own slab carries them, not its road
        }
        for (const PartObject& object : part->objects) {
            const auto* borders = std::get_if<BonusBorders>(&object);
            for (size_t i = 0; borders && i < borders->blocks.size(); ++i) {
                const BonusBorders::Block& block = borders->blocks[i];
                const glm::quat turn = glm::quat(glm::radians(block.rotation));
                for (const float end : {-0.5f, 0.5f}) {
                    const glm::vec3 foot =
                        block.position + turn * glm::vec3(0.0f, -0.5f * block.size.y, end * block.size.z);
                    EXPECT_NEAR(foot.y, RoadHeightAt(part->road, foot.z), MOST_GAP)
                        << part->file << " block " << i << (end < 0 ? " near" : " far") << " end";
                }
            }
        }
    }
}

// A loop passes over its own lower stretch, about 55 below, where the bots look for a shortcut.
TEST_F(ShippedParts, LoopsPassOverTheirOwnRoad) {
    int loops = 0;
    for (const TrackPartData* part : library_->AllParts()) {
        if (!part->IsLoopPart) {
            continue;
        }
        ++loops;
        const Engine::Spline spline = MakeRoadSpline(part->road.points);
        bool over = false;
        for (double a = 0; a < 1 && !over; a += 0.01) {
            const glm::vec3 upper = spline.EvaluatePosition(a);
            for (double b = a + 0.2; b < 1 && !over; b += 0.01) {
                const glm::vec3 lower = spline.EvaluatePosition(b);
                over = std::hypot(upper.x - lower.x, upper.z - lower.z) < 5.0f && upper.y - lower.y > 45.0f;
            }
        }
        EXPECT_TRUE(over) << part->file;
    }
    EXPECT_GE(loops, 2);
}

}  // namespace
}  // namespace GamePlay::Track::Content
