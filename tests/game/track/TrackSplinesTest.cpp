/*
 * Checks the arithmetic behind a track's spline data: the list of points along the chain, a car's
 * progress, the shifts that keep positions away from coins and drift zones, the search for sharp
 * turns, and the point a bot should drive to. Most tests lay roads end to end and hand them to
 * Create; the bot tests replace the point list directly. Positions come in two scales: a fraction
 * within one part, or a chain position whose whole number is the part, so 1.3 means 0.3 into the
 * second part.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TestTrackParts.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/SplineComponent.h"
#include "game/track/TrackSplines.h"
#include "support/game/FakePlatform.h"

using GamePlay::Track::TrackPerfectDriftZones;
using GamePlay::Track::TrackSplines;

namespace {

// Step of the turn search, as a fraction of a part.
constexpr float STEP = 0.045f;

class TrackSplinesTest : public ::testing::Test {
protected:
    TrackSplinesTest() : splines(scene.CreateObject("Track").AddComponent<TrackSplines>()) {}

    // Parts laid end to end from z = 90 (beyond the fixed start points), each `points` shifted.
    void Build(const std::vector<std::vector<glm::vec3>>& parts) {
        std::vector<Engine::Handle<Engine::SplineComponent>> roads;
        glm::vec3 origin(0, 0, 90);
        for (const auto& points : parts) {
            Engine::SplineComponent& road = TrackTest::MakeSpline(scene, points);
            // The points are in the road's own coordinates, so the object is moved first, then
            // rebuilt, and only afterwards passed to Create. The next origin adds the last point,
            // which assumes that each list starts at zero.
            road.GetTransform().SetPosition(origin);
            road.Rebuild();
            origin += points.back();
            roads.emplace_back(&road);
        }
        splines.Create(roads);
    }

    // Returned as a float so that index / count in the tests is not an integer division.
    float N() const { return static_cast<float>(splines.TrackPoints.size()); }

    TestSupport::FakePlatform platform;
    Engine::Scene scene;
    TrackSplines& splines;
};

// Sampling does not restart at a joint. After 0.99 the next step of 0.03 reaches 1.02, so the
// second part begins at 0.02 and ends at 0.98 with 33 samples instead of 34. The five fixed points
// do not add to the length, which remains 200.
TEST_F(TrackSplinesTest, TrackPointsStartWithFiveFixedPointsAndCarryTheRemainder) {
    Build({TrackTest::Straight(100), TrackTest::Straight(100)});
    ASSERT_EQ(splines.count(), 2);
    EXPECT_FLOAT_EQ(splines.length(), 200);
    const float fixed[] = {-22.5f, 0, 22.5f, 45, 67.5f};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(splines.TrackPoints[k], glm::vec3(0, 0, fixed[k]));
    }
    // Part 0 is sampled at 0, 0.03, ..., 0.99; part 1 goes on at 0.02.
    ASSERT_EQ(splines.TrackPoints.size(), 5u + 34u + 33u);
    EXPECT_NEAR(splines.TrackPoints[5 + 33].z, 90 + 99, 1e-3);
    EXPECT_NEAR(splines.TrackPoints[5 + 34].z, 190 + 2, 1e-3);
}

// Progress is the nearest point's index over the point count. One part gives 5 + 34 = 39 points,
// so the last yields 38/39 and never 1, however far past the end the car is. The last point has no
// successor to measure towards, hence the check for NaN in the accurate mode.
TEST_F(TrackSplinesTest, TrackPercentEdgeCases) {
    Build({TrackTest::Straight(100)});
    const float n = N();
    const glm::vec3 last = splines.TrackPoints.back();
    const struct {
        const char* what;
        glm::vec3 car;
        bool accurate;
        float percent;
    } cases[] = {
        {"first point", {0, 0, -22.5f}, false, 0},
        {"world origin is the second point", {0, 0, 0}, false, 1 / n},
        {"beside the last point", last + glm::vec3(5, 0, 0), false, (n - 1) / n},
        {"far beyond the end", last + glm::vec3(0, 0, 500), false, (n - 1) / n},
        {"between two points takes the lower", {0, 0, -11.25f}, false, 0},
        // A quarter, not a half: the fraction compares squared lengths.
        {"accurate half way between points 0 and 1", {0, 0, -11.25f}, true, 0.25f / n},
        {"accurate on the last point", last, true, (n - 1) / n},
    };
    for (const auto& c : cases) {
        const float percent = splines.GetTrackPercent(c.car, c.accurate);
        EXPECT_FALSE(std::isnan(percent)) << c.what;
        EXPECT_NEAR(percent, c.percent, 1e-6) << c.what;
    }
}

TEST_F(TrackSplinesTest, ProjectToRoadCenterIsTheFootOfThePerpendicular) {
    EXPECT_EQ(TrackSplines::ProjectToRoadCenter({0, 0, 0}, {0, 0, 10}, {3, 1, 4}), glm::vec3(0, 0, 4));
    // The foot is not clamped to the segment: a position behind the first point gives a result
    // behind it too.
    EXPECT_EQ(TrackSplines::ProjectToRoadCenter({0, 0, 0}, {0, 0, 10}, {3, 0, -2}), glm::vec3(0, 0, -2));
}

// The angle lies between the directions a to b and b to c, positive toward +x. In the last row the
// heights would make it 60 degrees; measured on the ground it is 45.
TEST_F(TrackSplinesTest, LineAngleIsSignedAboutUpAndIgnoresHeight) {
    const struct {
        glm::vec3 a, b, c;
        float degrees;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 1}, {1, 0, 2}, 45}, {{0, 0, 0}, {0, 0, 1}, {-1, 0, 2}, -45},
        {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, 0},  {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, 90},
        {{0, 0, 0}, {0, 3, 3}, {3, 3, 6}, 45},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(TrackSplines::GetLineAngle(c.a, c.b, c.c), c.degrees, 1e-3);
    }
}

TEST_F(TrackSplinesTest, CoinSpanOffsets) {
    Build({TrackTest::Straight(100)});
    // The span 0.4 to 0.5 is widened by 0.05 on both sides, to 0.35 to 0.55. A position strictly
    // inside moves to 0.01 beyond the nearer edge, 0.34 or 0.56.
    splines.AddCoinsPlacement(0, 0.4f, 0.1f);
    const struct {
        float percent, moved;
    } cases[] = {
        {0.30f, 0.30f},  // outside the widened span
        {0.35f, 0.35f},  // on its lower edge: not inside
        {0.36f, 0.34f},  // lower half: before the span
        {0.45f, 0.34f},  // the middle goes to the lower end
        {0.46f, 0.56f},  // upper half: after the span
        {0.55f, 0.55f},  // on its upper edge
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(splines.ApplyCoinsPlacementOffset(0, c.percent), c.moved, 1e-5) << c.percent;
    }
}

TEST_F(TrackSplinesTest, DriftZoneEndOffsets) {
    Build({TrackTest::Straight(100), TrackTest::Straight(100)});
    // On the second part this zone runs from 0.3 to 0.6. Positions near an end move out to 0.05
    // from it, 0.25 or 0.65. Direction 1 at the start, or -1 at the end, moves them 0.085 inwards
    // instead, to 0.385 or 0.515. The middle of the zone is left alone.
    splines.PerfectDriftZones = {{1.3f, 1.6f}};
    const struct {
        float percent;
        int direction;
        float moved;
    } cases[] = {
        {0.28f, 0, 0.25f}, {0.28f, -1, 0.25f},  {0.28f, 1, 0.385f}, {0.62f, 0, 0.65f},
        {0.62f, 1, 0.65f}, {0.62f, -1, 0.515f}, {0.45f, 1, 0.45f},  {0.25f, 0, 0.25f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(splines.ApplyPerfectDriftZoneOffset(1, c.percent, c.direction), c.moved, 1e-5)
            << c.percent << " direction " << c.direction;
    }
    // Pushed past a coin row onto a zone's start, a position goes on beyond that start.
    splines.AddCoinsPlacement(0, 0.5f, 0.1f);
    splines.AddCoinsPlacement(1, 0.2f, 0.04f);
    // The widened coin span is 0.15 to 0.29, so 0.27 first moves to 0.30. That is exactly the
    // zone's start, and the forward shift then adds 0.085.
    EXPECT_NEAR(splines.ApplyCoinsPlacementOffset(1, 0.27f), 0.385f, 1e-5);
}

TEST_F(TrackSplinesTest, SplineResultByDistance) {
    Build({TrackTest::Straight(100), TrackTest::Straight(50)});
    // The coin spans sit near the ends of the parts, so the distances asked for below, at
    // fractions 0.3 and 0.4, are not shifted by them.
    splines.AddCoinsPlacement(0, 0.9f, 0.05f);
    splines.AddCoinsPlacement(1, 0.9f, 0.05f);
    EXPECT_NEAR(splines.GetSplineResult(30.0f).position.z, 90 + 30, 1e-3);
    // 120 is 20 past the first part, which is 0.4 of the 50-long second one.
    EXPECT_NEAR(splines.GetSplineResult(120.0f).position.z, 190 + 20, 1e-3);
    // Beyond the length: answered on the first part, at its end.
    EXPECT_NEAR(splines.GetSplineResult(400.0f).position.z, 190, 1e-3);
    EXPECT_NEAR(splines.GetSplineResult(1, 0.5f).position.z, 190 + 25, 1e-3);
}

// Part 0 clears the list before adding, so coins have to be placed in part order, starting at 0,
// on every build.
TEST_F(TrackSplinesTest, AddCoinsPlacementRestartsWithPartZero) {
    splines.AddCoinsPlacement(0, 0.1f, 0.1f);
    splines.AddCoinsPlacement(1, 0.2f, 0.1f);
    splines.AddCoinsPlacement(0, 0.3f, 0.1f);
    ASSERT_EQ(splines.CoinsPlacement.size(), 1u);
    EXPECT_FLOAT_EQ(splines.CoinsPlacement[0].x, 0.3f);
}

// The zone's ends lie on the scan's grid: start = sample + 0.045, end = sample + 0.012.
void ExpectOnGrid(double value, float from, float shift) {
    // For a scan from 0.1, a start of 0.37 minus the shift 0.045 leaves 0.325, which is 5 whole
    // steps.
    const double steps = (value - shift - from) / STEP;
    EXPECT_NEAR(steps, std::round(steps), 1e-3) << value;
}

// What counts is the turn per step, not the total. Both half circles turn 180 degrees, but a step
// of 0.045 covers about 27 degrees on the tight one and 8 on the gentle one. The kink turns 60
// degrees at a single spot and is not a zone either.
TEST_F(TrackSplinesTest, TurnScanFindsSharpTurnsOnly) {
    const float r = 16.37f;  // a U-turn over 30 % of the part
    const struct {
        const char* what;
        std::vector<glm::vec3> points;
        bool found;
    } cases[] = {
        {"straight", TrackTest::Straight(300), false},
        {"U-turn to the right", TrackTest::Bend(60, r, 180, 60), true},
        {"U-turn to the left", TrackTest::Bend(60, r, -180, 60), true},
        {"gentle half circle", TrackTest::Bend(1, 50, 180, 1), false},
        {"single kink", {{0, 0, 0}, {0, 0, 100}, {87, 0, 150}}, false},
    };
    for (const auto& c : cases) {
        // Create has to drop the zones of the previous case, or the counts below would grow from
        // one case to the next.
        Build({c.points});
        TrackPerfectDriftZones::TurnZoneData data;
        const bool found = splines.GetTrackTurn(0.1f, data, STEP);
        EXPECT_EQ(found, c.found) << c.what;
        EXPECT_EQ(splines.PerfectDriftZones.size(), c.found ? 1u : 0u) << c.what;
        if (!found) {
            continue;
        }
        EXPECT_EQ(data.ZoneSpline.Get(), splines.Splines[0].Get()) << c.what;
        EXPECT_GT(data.zoneFrom, 0.3) << c.what;
        EXPECT_LT(data.zoneTo, 0.72) << c.what;
        EXPECT_GT(data.zoneTo, data.zoneFrom + 3 * STEP) << c.what;
        ExpectOnGrid(data.zoneFrom, 0.1f, STEP);
        ExpectOnGrid(data.zoneTo, 0.1f, 0.012f);
        // The search reports the sample at which the turn ended, without the 0.012 added to the
        // zone, so a following search can go on from there.
        EXPECT_NEAR(data.trackPercent, data.zoneTo - 0.012, 1e-5) << c.what;
        EXPECT_NEAR(splines.PerfectDriftZones[0].x, data.zoneFrom, 1e-5) << c.what;
        EXPECT_NEAR(splines.PerfectDriftZones[0].y, data.zoneTo, 1e-5) << c.what;
    }
}

TEST_F(TrackSplinesTest, SBendGivesTwoTurnsAndScansStopAtTheEnd) {
    std::vector<glm::vec3> points = TrackTest::Bend(60, 16, 180, 10);
    TrackTest::AppendBend(points, 16, -180, 60);
    Build({points});
    TrackPerfectDriftZones::TurnZoneData first;
    TrackPerfectDriftZones::TurnZoneData second;
    ASSERT_TRUE(splines.GetTrackTurn(0.1f, first, STEP));
    // Resuming from the first result keeps the same turn from being found twice. The two zones add
    // up in the list, and the failed third search adds nothing.
    ASSERT_TRUE(splines.GetTrackTurn(first.trackPercent, second, STEP));
    EXPECT_GE(second.zoneFrom, first.zoneTo);
    TrackPerfectDriftZones::TurnZoneData none;
    EXPECT_FALSE(splines.GetTrackTurn(second.trackPercent, none, STEP));
    EXPECT_EQ(splines.PerfectDriftZones.size(), 2u);
    // Too close to the end of the chain to scan at all.
    EXPECT_FALSE(splines.GetTrackTurn(1 - STEP, none, STEP));
}

// The candidate 7 is taken from point 6, its direct predecessor, and from 0. From 4 it would skip
// points, and 9 is already past it, so both keep their current point. Progress follows the car at
// point 2, not the target.
TEST_F(TrackSplinesTest, BotTargetWithoutShortcutsAdvancesOnePointAtATime) {
    splines.TrackPoints.clear();
    for (int i = 0; i < 20; ++i) {
        splines.TrackPoints.emplace_back(0, 0, 10 * i);
    }
    const glm::vec3 car(0, 0, 20);
    const glm::vec3 target(0, 0, 50);  // nearest point 5, candidate 5 + 2
    const struct {
        int current;
        int expected;
    } cases[] = {{0, 7}, {6, 7}, {4, 4}, {9, 9}, {7, 7}};
    for (const auto& c : cases) {
        const auto data = splines.GetTrackPointData(car, target, {0, 0, 1}, 2, c.current, false);
        EXPECT_EQ(data.pointId, c.expected) << "current " << c.current;
        EXPECT_EQ(data.position, splines.TrackPoints[c.expected]);
        EXPECT_FALSE(data.useShortcut);
        EXPECT_EQ(data.shortCutposition, splines.TrackPoints[0]);
        EXPECT_NEAR(data.trackPercent, 2 / 20.0f, 1e-6);
    }
    // The probe 55 below and 10 ahead finds no road there: nothing to drop onto.
    EXPECT_FALSE(splines.GetTrackPointData(car, target, {0, 0, 1}, 2, 1, true).useShortcut);
}

// The road below is found at point 16, and the shift of 2 makes it 18. From point 11 that is a
// large enough gain, from 12 it no longer is. A refused shortcut keeps the current point, yet
// still reports the unshifted point 16 as the shortcut position.
TEST_F(TrackSplinesTest, BotShortcutDropsOntoTheRoadBelowWhenItGainsEnough) {
    // Ten points along z at height 0, then the road comes back 50 lower underneath them.
    splines.TrackPoints.clear();
    for (int i = 0; i < 10; ++i) {
        splines.TrackPoints.emplace_back(0, 0, 10 * i);
    }
    for (int i = 0; i < 10; ++i) {
        splines.TrackPoints.emplace_back(0, -50, 10 * i);
    }
    const glm::vec3 car(0, 0, 20);
    const glm::vec3 target(0, 0, 50);  // probe (0, -55, 60): nearest point 16
    const struct {
        int current;
        bool shortcut;
        int expected;
    } cases[] = {{1, true, 18}, {11, true, 18}, {12, false, 12}};
    for (const auto& c : cases) {
        const auto data = splines.GetTrackPointData(car, target, {0, 0, 1}, 2, c.current, true);
        EXPECT_EQ(data.useShortcut, c.shortcut) << "current " << c.current;
        EXPECT_EQ(data.pointId, c.expected) << "current " << c.current;
        // Taken, the found point moves on by the shift with the target.
        EXPECT_EQ(data.shortCutposition, splines.TrackPoints[c.shortcut ? 18 : 16]);
    }
}

}  // namespace
