/*
 * Builds a road spline from a part's control points and measures it: heights, steepest grade,
 * tightest bend and turn zones. MeasureRoad leads: it samples the spline about once per unit of
 * length, compares samples a fixed run apart, then hands the same spline to FindTurnZones. Nothing
 * is kept between calls, and the part must already have control points, since their first and last
 * heights are read directly.
 */
#include "game/track/content/TrackPartGeometry.h"

#include "engine/core/Mathf.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace GamePlay::Track::Content {
namespace {

constexpr float GRADE_RUN = 10.0f;
constexpr float RADIUS_RUN = 6.0f;

float HeadingOf(const glm::vec3& a, const glm::vec3& b) {
    return std::atan2(b.x - a.x, b.z - a.z);
}

// Wraps the turn into -pi..pi, so that a heading crossing the atan2 seam counts as a small bend:
// from 3.0 to -3.0 the raw -6.0 becomes 0.283.
float AngleDifference(float a, float b) {
    float d = b - a;
    while (d > 3.14159265f) {
        d -= 6.2831853f;
    }
    while (d < -3.14159265f) {
        d += 6.2831853f;
    }
    return d;
}

}  // namespace

Engine::Spline MakeRoadSpline(const std::vector<RoadPoint>& points) {
    std::vector<Engine::SplinePoint> spline;
    for (const RoadPoint& p : points) {
        spline.push_back({p.position, p.size});
    }
    return Engine::Spline(std::move(spline));
}

// With the default steps, a bend first seen at 0.09 that holds at 0.135, 0.18 and 0.225 and fails
// at 0.27 yields the zone 0.135..0.282, and the scan resumes at 0.39. A step bending the other way
// ends the turn without starting a new one itself.
std::vector<TurnZone> FindTurnZones(const Engine::Spline& spline, double delta, double gapAfterZone) {
    std::vector<TurnZone> zones;
    double c = 0.0;
    int direction = 0;
    int steps = 0;
    double zoneStart = 0.0;
    while (c + delta < 1.0) {
        const double p = c;
        const double angle =
            Engine::Mathf::LineAngle<double>(spline.EvaluatePosition(p), spline.EvaluatePosition(p + delta),
                                             spline.EvaluatePosition(p + 2 * delta));
        const double threshold = direction == 0 ? 14.4 : 12.0;
        const int sign = angle >= 0.0 ? 1 : -1;
        c = p + delta;
        if (std::abs(angle) >= threshold && (direction == 0 || sign == direction)) {
            if (direction == 0) {
                direction = sign;
                zoneStart = p + 0.045;
                steps = 0;
            } else {
                ++steps;
            }
            continue;
        }
        if (direction != 0 && steps > 2) {
            zones.push_back({zoneStart, p + 0.012, direction});
            c = p + gapAfterZone;
        }
        direction = 0;
    }
    return zones;
}

RoadShape MeasureRoad(const TrackPartData& part) {
    const Engine::Spline spline = MakeRoadSpline(part.road.points);
    RoadShape shape;
    shape.length = spline.Length();
    shape.startHeight = part.road.points.front().position.y;
    shape.endHeight = part.road.points.back().position.y;
    shape.lowestHeight = shape.startHeight;
    const int samples = std::max(2, static_cast<int>(shape.length));
    std::vector<glm::vec3> points;
    for (int i = 0; i <= samples; ++i) {
        points.push_back(spline.EvaluatePosition(static_cast<double>(i) / samples));
        shape.lowestHeight = std::min(shape.lowestHeight, points.back().y);
    }
    const float step = static_cast<float>(shape.length / samples);
    // The spans round down: a road of 100.5 units has 100 steps of 1.005, so the runs are 9 and 5
    // steps. The minimum of one keeps a chord from joining a point to itself.
    const int gradeSpan = std::max(1, static_cast<int>(GRADE_RUN / step));
    const int radiusSpan = std::max(1, static_cast<int>(RADIUS_RUN / step));
    shape.tightestRadius = 1e9f;
    const auto inGap = [&](size_t i) {
        const double percent = static_cast<double>(i) / samples;
        for (const glm::dvec2& gap : part.road.gaps) {
            if (percent >= gap.x && percent <= gap.y) {
                return true;
            }
        }
        return false;
    };
    for (size_t i = 0; i + gradeSpan < points.size(); ++i) {
        if (inGap(i) || inGap(i + gradeSpan)) {
            continue;
        }
        const glm::vec3 d = points[i + gradeSpan] - points[i];
        const float run = std::hypot(d.x, d.z);
        if (run > 0.0f) {
            shape.steepestGrade = std::max(shape.steepestGrade, std::abs(d.y) / run);
        }
    }
    for (size_t i = 0; i + 2 * radiusSpan < points.size(); ++i) {
        const float turn =
            std::abs(AngleDifference(HeadingOf(points[i], points[i + radiusSpan]),
                                     HeadingOf(points[i + radiusSpan], points[i + 2 * radiusSpan])));
        if (turn > 1e-6f) {
            // Arc length over turning angle: two successive chords of 6 units whose headings
            // differ by 0.3 rad give a radius of 20. A straight road keeps the starting 1e9.
            shape.tightestRadius = std::min(shape.tightestRadius, step * radiusSpan / turn);
        }
    }
    shape.turnZones = FindTurnZones(spline);
    return shape;
}

}  // namespace GamePlay::Track::Content
