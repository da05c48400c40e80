#pragma once

#include <vector>

#include "engine/spline/Spline.h"
#include "game/track/content/TrackPartData.h"

namespace GamePlay::Track::Content {

/// A stretch of one part's road that the track's turn scan would mark as a perfect-drift zone.
struct TurnZone {
    double from = 0.0;
    double to = 0.0;
    /// +1 bending right, -1 bending left.
    int direction = 1;
};

/// Shape figures of one part's road, in the part's local space.
struct RoadShape {
    double length = 0.0;
    float startHeight = 0.0f;
    float endHeight = 0.0f;
    /// The lowest point of the road (and of drivable objects), relative to nothing: local y.
    float lowestHeight = 0.0f;
    /// Steepest descent or climb over any 10 units of road outside the gaps, as rise / run.
    float steepestGrade = 0.0f;
    /// Tightest bend of the centre line in plan, measured over 6 units of road.
    float tightestRadius = 0.0f;
    std::vector<TurnZone> turnZones;
};

/// The road spline of a part as the game builds it (Catmull-Rom through the control points).
Engine::Spline MakeRoadSpline(const std::vector<RoadPoint>& points);

/// The turn scan of the joined track run over one spline: chords of `delta` of the spline, a turn
/// starting at 14.4 degrees between successive chords, continuing at 12, accepted after four steps;
/// after a zone the scan resumes `gapAfterZone` later.
std::vector<TurnZone> FindTurnZones(const Engine::Spline& spline, double delta = 0.045,
                                    double gapAfterZone = 0.12);

RoadShape MeasureRoad(const TrackPartData& part);

}  // namespace GamePlay::Track::Content
