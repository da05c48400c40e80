/*
 * Holds the geometry of the whole chain and answers where a car is on it, where a bot should steer
 * and where a road position free of coins and zone ends lies. Create copies the part splines and
 * samples them into TrackPoints, which the progress and steering queries search. Coin spans and
 * drift zones are added afterwards, by AddCoinsPlacement and GetTrackTurn, and the distance lookup
 * shifts its result around them. Zones and turn scans use part coordinates, the part index plus
 * the percent on its spline, so 2.25 is a quarter of the way along part 2.
 */
#include "game/track/TrackSplines.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/Mathf.h"
#include "engine/scene/SplineComponent.h"
#include "game/track/TrackPartController.h"

namespace GamePlay::Track {
namespace {

constexpr float START_POINTS_SPACING = 22.5f;
constexpr float COIN_SPAN_MARGIN = 0.05f;
constexpr float COIN_SPAN_STEP_OUT = 0.01f;
constexpr float ZONE_END_RANGE = 0.05f;
constexpr float ZONE_PUSH_FAR = 0.085f;
constexpr float ZONE_PUSH_NEAR = 0.05f;
// A turn needs a sharper angle to begin than to go on, so small dips in curvature do not split one
// bend into several.
constexpr float TURN_START_ANGLE = 14.4f;
constexpr float TURN_KEEP_ANGLE = 12.0f;
constexpr float TURN_START_SHIFT = 0.045f;
constexpr float TURN_END_SHIFT = 0.012f;
constexpr int TURN_MIN_STEPS = 2;
constexpr float SHORTCUT_DROP = 55;
constexpr float SHORTCUT_AHEAD = 10;
constexpr int SHORTCUT_MIN_GAIN = 5;
constexpr float SHORTCUT_MAX_PERCENT = 0.9f;
// A shortcut needs road under the probe: the nearest track point to a probe in mid-air far from any
// lower road would send the car off a cliff.
constexpr float SHORTCUT_REACH = 20;

float DistanceSquared(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = a - b;
    return glm::dot(d, d);
}

// Where a lower road would be: below the look-ahead point and a little further on.
glm::vec3 ShortcutProbe(const glm::vec3& carTargetPos, const glm::vec3& carDirection) {
    return carTargetPos - glm::vec3(0, SHORTCUT_DROP, 0) + carDirection * SHORTCUT_AHEAD;
}

}  // namespace

void TrackSplines::Create(const std::vector<Engine::Handle<TrackPartController>>& TrackParts) {
    std::vector<Engine::Handle<Engine::SplineComponent>> roadSplines;
    roadSplines.reserve(TrackParts.size());
    for (const auto& part : TrackParts) {
        // A missing part still takes a slot, which keeps spline ids equal to part ids.
        roadSplines.emplace_back(part ? part->GetRoadSpline() : nullptr);
    }
    Create(roadSplines);
}

void TrackSplines::Create(const std::vector<Engine::Handle<Engine::SplineComponent>>& roadSplines) {
    Splines.clear();
    // Zones are stored in coordinates of the old chain and mean nothing on the new one.
    PerfectDriftZones.clear();
    count_ = static_cast<int>(roadSplines.size());
    SplinesDistance.assign(roadSplines.size(), 0.0f);
    length_ = 0;
    for (size_t i = 0; i < roadSplines.size(); ++i) {
        Splines.push_back(roadSplines[i]);
        // Lengths are cached here for the distance lookup; a missing spline counts as 0 and adds
        // nothing to the total.
        SplinesDistance[i] = roadSplines[i] ? static_cast<float>(roadSplines[i]->Length()) : 0.0f;
        length_ += SplinesDistance[i];
    }
    CreateTrackPoints();
}

void TrackSplines::CreateTrackPoints() {
    TrackPoints.clear();
    // Roughly 1 / 0.03 points per part plus the start points.
    TrackPoints.reserve(5 + Splines.size() * 35);
    // Five points on a straight line along z, from -22.5 to 67.5, come before the first part's
    // samples.
    for (int k = -1; k <= 3; ++k) {
        TrackPoints.emplace_back(0.0f, 0.0f, START_POINTS_SPACING * static_cast<float>(k));
    }
    float p = 0;
    for (size_t j = 0; j < Splines.size(); ++j) {
        while (p < 1) {
            TrackPoints.push_back(SplinePosition(static_cast<int>(j), p));
            p += TRACK_POINTS_STEP;
        }
        // The overshoot carries into the next part so the sampling step stays even over a joint:
        // with a step of 0.03 a part ends at 1.02 and the next starts at 0.02.
        p -= 1;
    }
}

// Tests all points and keeps the first one on a tie. An empty list gives 0, which is no valid
// index, so callers check for that first.
int TrackSplines::NearestPoint(const glm::vec3& position) const {
    int best = 0;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < TrackPoints.size(); ++i) {
        const float d = DistanceSquared(TrackPoints[i], position);
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

float TrackSplines::GetTrackPercent(const glm::vec3& carPos, bool isAccurate) const {
    if (TrackPoints.empty()) {
        return 0;
    }
    const int i = NearestPoint(carPos);
    if (isAccurate) {
        return GetAccuratePercent(carPos, i, false);
    }
    // Progress counts points, not distance, and the last point reads (n - 1) / n, so this form
    // never reaches 1.
    return static_cast<float>(i) / static_cast<float>(TrackPoints.size());
}

float TrackSplines::GetAccuratePercent(const glm::vec3& carPos, int point_1, bool /*debug*/) const {
    const int n = static_cast<int>(TrackPoints.size());
    if (n == 0) {
        return 0;
    }
    const int i = std::clamp(point_1, 0, n - 1);
    const int next = i + 1 < n ? i + 1 : i;
    const int prev = std::max(i - 1, 0);
    int a = i;
    int b = next;
    // Picks the segment on the side of the nearer neighbour, so a is the point behind the car and
    // b the one ahead. At the first point prev is the point itself, and b is moved on to point 1.
    if (DistanceSquared(carPos, TrackPoints[next]) > DistanceSquared(carPos, TrackPoints[prev])) {
        a = prev;
        b = prev == i ? i + 1 : i;
    }
    b = std::min(b, n - 1);
    const glm::vec3& pointA = TrackPoints[a];
    const glm::vec3& pointB = TrackPoints[b];
    const float segment = DistanceSquared(pointB, pointA);
    const float base = static_cast<float>(a) / static_cast<float>(n);
    // The last point has no segment ahead: it reads as its own percent.
    if (segment <= 0) {
        return base;
    }
    const glm::vec3 proj = ProjectToRoadCenter(pointA, pointB, carPos);
    return base + (DistanceSquared(proj, pointA) / segment) * (1.0f / static_cast<float>(n));
}

// The result lies on the endless line through both points and may fall outside the segment. The
// points must differ, or the direction cannot be normalised; GetAccuratePercent returns early in
// that case.
glm::vec3 TrackSplines::ProjectToRoadCenter(const glm::vec3& point_1, const glm::vec3& point_2,
                                            const glm::vec3& carPos) {
    const glm::vec3 n = glm::normalize(point_2 - point_1);
    return point_1 + n * glm::dot(carPos - point_1, n);
}

// Uses the same probe and reach as GetTrackPointData, so both agree on whether a lower road is
// close enough.
bool TrackSplines::HasRoadBelow(const glm::vec3& carTargetPos, const glm::vec3& carDirection) const {
    const glm::vec3 probe = ShortcutProbe(carTargetPos, carDirection);
    return std::any_of(TrackPoints.begin(), TrackPoints.end(), [&](const glm::vec3& point) {
        return DistanceSquared(point, probe) <= SHORTCUT_REACH * SHORTCUT_REACH;
    });
}

TrackPointData TrackSplines::GetTrackPointData(const glm::vec3& carPos, const glm::vec3& carTargetPos,
                                               const glm::vec3& carDirection, int pointShift,
                                               int currentTargetPointId, bool CanShortcut) const {
    const int n = static_cast<int>(TrackPoints.size());
    if (n == 0) {
        return TrackPointData();
    }
    const glm::vec3 probe = ShortcutProbe(carTargetPos, carDirection);
    // One pass finds three nearest points: nT to the look-ahead target, nS to the shortcut probe
    // and nC to the car itself.
    int nT = 0;
    int nS = 0;
    int nC = 0;
    float bestT = std::numeric_limits<float>::infinity();
    float bestS = bestT;
    float bestC = bestT;
    for (int i = 0; i < n; ++i) {
        const glm::vec3& point = TrackPoints[i];
        const float dT = DistanceSquared(point, carTargetPos);
        if (dT < bestT) {
            bestT = dT;
            nT = i;
        }
        if (CanShortcut) {
            const float dS = DistanceSquared(point, probe);
            if (dS < bestS) {
                bestS = dS;
                nS = i;
            }
        }
        const float dC = DistanceSquared(point, carPos);
        if (dC < bestC) {
            bestC = dC;
            nC = i;
        }
    }
    const float trackPercent = GetAccuratePercent(carPos, nC, false);
    const int candidate = std::min(nT + pointShift, n - 1);
    int target = currentTargetPointId;
    bool useShortcut = false;
    if (CanShortcut) {
        // A shortcut must gain at least five points, land before 90% of the track and have road
        // within reach of the probe. With target 40 and 200 points, nS has to be between 45 and
        // 179.
        if (nS - currentTargetPointId >= SHORTCUT_MIN_GAIN &&
            static_cast<float>(nS) / static_cast<float>(n) < SHORTCUT_MAX_PERCENT &&
            bestS <= SHORTCUT_REACH * SHORTCUT_REACH) {
            // The shift is stored back into nS, so the returned shortcut position is the shifted
            // target too.
            nS = std::min(nS + pointShift, n - 1);
            target = nS;
            useShortcut = true;
        } else {
            // Taking the larger index keeps the target from moving backwards.
            target = std::max(currentTargetPointId, candidate);
        }
    } else if (currentTargetPointId == 0 || candidate - currentTargetPointId == 1) {
        target = candidate;
    }
    target = std::clamp(target, 0, n - 1);
    return TrackPointData(TrackPoints[target], trackPercent, target, TrackPoints[std::clamp(nS, 0, n - 1)],
                          useShortcut);
}

Engine::SplineSample TrackSplines::GetSplineResult(float distance) const {
    int part = 0;
    float local = distance;
    float sum = 0;
    for (size_t i = 0; i < SplinesDistance.size(); ++i) {
        // With part lengths 100 and 80, distance 130 falls in part 1 at local 30, percent 0.375. A
        // distance right on a joint stays in the earlier part, at percent 1.
        if (sum + SplinesDistance[i] >= distance) {
            part = static_cast<int>(i);
            local = distance - sum;
            break;
        }
        sum += SplinesDistance[i];
    }
    const float partLength = part < static_cast<int>(SplinesDistance.size()) ? SplinesDistance[part] : 0.0f;
    const float percent = ApplyCoinsPlacementOffset(part, partLength > 0 ? local / partLength : 0.0f);
    return GetSplineResult(part, percent);
}

// Evaluates the percent as given, without the coin and zone shifts that the distance form applies
// first. An unknown id or missing spline gives a default sample.
Engine::SplineSample TrackSplines::GetSplineResult(int splineId, float percent) const {
    if (splineId < 0 || splineId >= static_cast<int>(Splines.size()) || !Splines[splineId]) {
        return Engine::SplineSample();
    }
    return Splines[splineId]->Evaluate(percent);
}

// Entries are appended but looked up by part id, so parts have to register in chain order with
// none left out. Part 0 starts a new list.
void TrackSplines::AddCoinsPlacement(int splineId, float startPercent, float length) {
    if (splineId == 0) {
        CoinsPlacement.clear();
    }
    CoinsPlacement.emplace_back(startPercent, length);
}

float TrackSplines::ApplyCoinsPlacementOffset(int splineId, float percent) const {
    if (splineId < 0 || splineId >= static_cast<int>(CoinsPlacement.size())) {
        return ApplyPerfectDriftZoneOffset(splineId, percent, 0);
    }
    const glm::vec2 span = CoinsPlacement[splineId];
    const float lo = span.x - COIN_SPAN_MARGIN;
    const float hi = span.x + span.y + COIN_SPAN_MARGIN;
    // Moves a spot near the coins out past the closer end. For a span from 0.4 to 0.5 the blocked
    // range is 0.35 to 0.55: 0.42 becomes 0.34 and 0.5 becomes 0.56.
    if (lo < percent && percent < hi) {
        if (percent > span.x + span.y * 0.5f) {
            return ApplyPerfectDriftZoneOffset(splineId, hi + COIN_SPAN_STEP_OUT, 1);
        }
        return ApplyPerfectDriftZoneOffset(splineId, lo - COIN_SPAN_STEP_OUT, -1);
    }
    return ApplyPerfectDriftZoneOffset(splineId, percent, 0);
}

// Pushes a spot away from either end of a drift zone; the first zone that matches decides. The
// coin direction is kept, with a longer push across the zone end, so the spot is not sent back
// towards the coins. For a zone starting at 1.3, percent 0.28 on part 1 becomes 0.25 with
// direction 0 or -1, and 0.385 with direction 1.
float TrackSplines::ApplyPerfectDriftZoneOffset(int splineId, float percent, int coinsOffsetDirection) const {
    const float s = static_cast<float>(splineId);
    const float c = s + percent;
    for (const glm::vec2& zone : PerfectDriftZones) {
        if (std::abs(zone.x - c) < ZONE_END_RANGE) {
            return (zone.x - s) + (coinsOffsetDirection >= 1 ? ZONE_PUSH_FAR : -ZONE_PUSH_NEAR);
        }
        if (std::abs(zone.y - c) < ZONE_END_RANGE) {
            return (zone.y - s) + (coinsOffsetDirection < 0 ? -ZONE_PUSH_FAR : ZONE_PUSH_NEAR);
        }
    }
    return percent;
}

// Slides a three-point window along the chain and returns the first bend that stays sharp, to the
// same side, for long enough. Each hit is also recorded in PerfectDriftZones, so a repeated scan
// of the same stretch adds it again. Needs a start of at least 0 and a positive step. A turn still
// open when the chain runs out is not reported.
bool TrackSplines::GetTrackTurn(float fromPercent, TrackPerfectDriftZones::TurnZoneData& turnZoneData,
                                float deltaPercent) {
    turnZoneData = TrackPerfectDriftZones::TurnZoneData();
    const float d = deltaPercent;
    float c = fromPercent;
    int direction = 0;
    int steps = 0;
    float zoneStart = 0;
    while (c + d < static_cast<float>(count_)) {
        const int i = static_cast<int>(std::floor(c));
        const float p = c - static_cast<float>(i);
        const float next = c + d;
        // The end of a part closes any open turn, so a zone lies on a single spline.
        bool failed = p + d >= 1;
        if (!failed) {
            const float angle =
                GetLineAngle(SplinePosition(i, p), SplinePosition(i, p + d), SplinePosition(i, p + 2 * d));
            const int sign = angle >= 0 ? 1 : -1;
            const float threshold = direction == 0 ? TURN_START_ANGLE : TURN_KEEP_ANGLE;
            if (std::abs(angle) < threshold || (direction != 0 && sign != direction)) {
                failed = true;
            } else if (direction == 0) {
                direction = sign;
                zoneStart = p + TURN_START_SHIFT;
                steps = 0;
            } else {
                ++steps;
            }
        }
        if (failed) {
            direction = 0;
            // The opening window is not counted, so a turn takes at least four sharp windows in a
            // row. With step 0.045, sharp windows at 0.1, 0.145, 0.19 and 0.235 and a flat one at
            // 0.28 give a zone from 0.145 to 0.292.
            if (steps > TURN_MIN_STEPS) {
                turnZoneData =
                    TrackPerfectDriftZones::TurnZoneData(Splines[i], zoneStart, p + TURN_END_SHIFT, c);
                // The caller gets percents on the part's own spline, while this list keeps the
                // same ends with the part index added.
                PerfectDriftZones.emplace_back(static_cast<float>(i) + zoneStart,
                                               static_cast<float>(i) + p + TURN_END_SHIFT);
                return true;
            }
            steps = 0;
        }
        c = next;
    }
    return false;
}

float TrackSplines::GetLineAngle(const glm::vec3& point_1, const glm::vec3& point_2,
                                 const glm::vec3& point_3) {
    return Engine::Mathf::LineAngle<float>(point_1, point_2, point_3);
}

// A missing spline yields the origin, so its track points all fall on (0, 0, 0).
glm::vec3 TrackSplines::SplinePosition(int splineId, float percent) const {
    if (splineId < 0 || splineId >= static_cast<int>(Splines.size()) || !Splines[splineId]) {
        return glm::vec3(0);
    }
    return Splines[splineId]->EvaluatePosition(percent);
}

}  // namespace GamePlay::Track
