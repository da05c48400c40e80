#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/spline/SplineSample.h"
#include "game/track/TrackPerfectDriftZones.h"
#include "game/track/TrackPointData.h"

namespace Engine {
class SplineComponent;
}

namespace GamePlay::Track {

class TrackPartController;

/// The chain's road splines joined into one path: track points, track percent, bot targets, positions
/// by distance for checkpoints, and the turn scan for drift zones. Also keeps the coin spans and the
/// drift-zone spans that checkpoints keep clear of.
///
/// Units: spline percent (0..1 along one part's road), part coordinate (integer part = chain index,
/// fraction = spline percent), track percent (0 at the first track point, below 1 at the last).
class TrackSplines : public Engine::Component {
public:
    /// Spacing of the track points along each part spline, in spline percent.
    static constexpr float TRACK_POINTS_STEP = 0.03f;

    /// Road spline of every chain part, in chain order (start and finish parts excluded).
    std::vector<Engine::Handle<Engine::SplineComponent>> Splines;
    /// World positions along the track; point i stands for track percent i / N.
    std::vector<glm::vec3> TrackPoints;
    /// Length of each part's road spline, by part index.
    std::vector<float> SplinesDistance;
    /// Coin span of each part: x = start spline percent, y = length in spline percent.
    std::vector<glm::vec2> CoinsPlacement;
    /// Drift zones found by the turn scan: x = start, y = end, both part coordinates.
    std::vector<glm::vec2> PerfectDriftZones;

    /// Sum of the part splines' lengths.
    float length() const { return length_; }
    /// Number of chain parts.
    int count() const { return count_; }

    /// Collects the parts' road splines and samples the track points. Clears the drift-zone spans,
    /// not the coin spans.
    void Create(const std::vector<Engine::Handle<TrackPartController>>& TrackParts);
    /// Same, from the road splines themselves.
    void Create(const std::vector<Engine::Handle<Engine::SplineComponent>>& roadSplines);
    void CreateTrackPoints();

    /// Track percent of the track point nearest to `carPos` (lower index on ties), refined onto the
    /// neighbouring segment when `isAccurate`.
    float GetTrackPercent(const glm::vec3& carPos, bool isAccurate) const;
    /// Track percent of `carPos` projected on the segment next to track point `point_1`. On the last
    /// point, whose segment has no length, the point's own percent.
    float GetAccuratePercent(const glm::vec3& carPos, int point_1, bool debug) const;
    /// Foot of the perpendicular from `carPos` on the line through the two points.
    static glm::vec3 ProjectToRoadCenter(const glm::vec3& point_1, const glm::vec3& point_2,
                                         const glm::vec3& carPos);
    /// Whether any track point lies within reach of the shortcut probe below `carTargetPos`: without one
    /// no query can offer a shortcut, and this is much cheaper to ask every step.
    bool HasRoadBelow(const glm::vec3& carTargetPos, const glm::vec3& carDirection) const;
    /// A bot's next target point; without shortcuts the target advances at most one point per query.
    TrackPointData GetTrackPointData(const glm::vec3& carPos, const glm::vec3& carTargetPos,
                                     const glm::vec3& carDirection, int pointShift, int currentTargetPointId,
                                     bool CanShortcut) const;
    /// The path `distance` world units from the start of the first part, moved out of coin spans and
    /// away from drift-zone ends. A distance beyond `length` is answered on the first part.
    Engine::SplineSample GetSplineResult(float distance) const;
    /// Part spline `splineId` at `percent`, no offsets.
    Engine::SplineSample GetSplineResult(int splineId, float percent) const;
    /// Registers part `splineId`'s coin span; part 0 starts a new list.
    void AddCoinsPlacement(int splineId, float startPercent, float length);
    /// Moves spline percent `percent` on part `splineId` out of that part's coin span (widened by 0.05).
    float ApplyCoinsPlacementOffset(int splineId, float percent) const;
    /// Moves `percent` away from drift-zone ends; `coinsOffsetDirection` is the side a coin span pushed to.
    float ApplyPerfectDriftZoneOffset(int splineId, float percent, int coinsOffsetDirection) const;
    /// Scans forward from part coordinate `fromPercent` for the next sharp turn within one part; on success
    /// fills `turnZoneData` and records the zone in PerfectDriftZones.
    bool GetTrackTurn(float fromPercent, TrackPerfectDriftZones::TurnZoneData& turnZoneData,
                      float deltaPercent);
    /// Signed angle in degrees, about up, between the horizontal parts of the two legs; right turns positive.
    static float GetLineAngle(const glm::vec3& point_1, const glm::vec3& point_2, const glm::vec3& point_3);

private:
    /// Index of the track point nearest to `position`; the first of equal distances.
    int NearestPoint(const glm::vec3& position) const;
    glm::vec3 SplinePosition(int splineId, float percent) const;

    float length_ = 0;
    int count_ = 0;
};

}  // namespace GamePlay::Track
