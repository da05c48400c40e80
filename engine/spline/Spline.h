#pragma once

#include <cstddef>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/spline/SplinePoint.h"
#include "engine/spline/SplineSample.h"
#include "engine/spline/SplineSegment.h"

namespace Engine {

/// How the curve runs between control points.
enum class SplineType {
    /// Centripetal Catmull-Rom: smooth, through every point, no cusps or self-loops within a segment.
    /// The ends leave along the chord to their neighbouring point.
    CatmullRom,
    /// Straight lines from point to point.
    Linear,
};

/// An open curve through control points given in local space, placed in the world by a transform.
///
/// Percent is measured along the curve's world length: 0 is the first point, 1 the last, 0.5 the
/// middle of the length. Queries clamp percents to 0..1. The arc-length table behind this is
/// rebuilt at once by every change of points, type or transform, so a query never sees stale
/// shape; queries themselves do not allocate and may run from several threads at a time.
class Spline {
public:
    Spline() = default;
    explicit Spline(std::vector<SplinePoint> points, SplineType type = SplineType::CatmullRom);

    void SetPoints(std::vector<SplinePoint> points);
    const std::vector<SplinePoint>& GetPoints() const { return points_; }
    int PointCount() const { return static_cast<int>(points_.size()); }

    /// Point setters return false and change nothing when `index` is out of range.
    bool SetPoint(int index, const SplinePoint& point);
    bool SetPointPosition(int index, const glm::vec3& position, SplineSpace space = SplineSpace::Local);
    bool SetPointSize(int index, float size);
    bool SetPointNormal(int index, const glm::vec3& normal);

    /// Point getters clamp `index` to the points there are; without points they answer the
    /// transform's origin, size 1 and percent 0.
    glm::vec3 GetPointPosition(int index, SplineSpace space = SplineSpace::Local) const;
    float GetPointSize(int index) const;
    /// Percent of the curve's length at which control point `index` lies; 0 for the first point,
    /// 1 for the last, never decreasing with the index.
    double GetPointPercent(int index) const;

    void SetType(SplineType type);
    SplineType GetType() const { return type_; }
    /// Places the spline in the world; lengths and percents are measured after this transform.
    void SetTransform(const glm::mat4& localToWorld);
    const glm::mat4& GetTransform() const { return localToWorld_; }

    /// Rebuilds the segments and the arc-length table now. Every change above already does this;
    /// calling it again is harmless.
    void Rebuild();

    /// World length of the whole curve.
    double Length() const { return length_; }
    /// World length between two percents (negative when `to` is before `from`).
    double CalculateLength(double fromPercent, double toPercent) const;
    /// The percent `distance` world units further along from `fromPercent` (backwards when
    /// negative), clamped to 0..1.
    double Travel(double fromPercent, double distance) const;

    /// The curve at `percent` (clamped to 0..1). Sizes are interpolated between the points.
    SplineSample Evaluate(double percent, SplineSpace space = SplineSpace::World) const;
    /// Only the position of `Evaluate`, cheaper.
    glm::vec3 EvaluatePosition(double percent, SplineSpace space = SplineSpace::World) const;

    /// The sample of the curve's point nearest to `worldPoint`. The whole curve is searched, so
    /// hairpins and loops find the right branch; `subdivide` refinement passes each narrow the
    /// answer about fourfold (0 keeps the table's resolution).
    SplineSample Project(const glm::vec3& worldPoint, int subdivide = 4) const;

private:
    /// One row of the arc-length table; `distance` lives in its own array for the binary search.
    struct ArcSample {
        int segment = 0;
        float t = 0.0f;
        glm::vec3 worldPosition{0.0f};
        /// Frame to fall back on where the curve has no tangent or the point normals give no up.
        glm::vec3 direction{0.0f, 0.0f, 1.0f};
        glm::vec3 normal{0.0f, 1.0f, 0.0f};
    };
    struct Location {
        int segment = 0;
        float t = 0.0f;
        size_t sample = 0;
    };

    bool ValidIndex(int index) const { return index >= 0 && index < PointCount(); }
    int ClampIndex(int index) const;
    void BuildSegments();
    void BuildArcTable();
    void BuildFallbackFrames();
    int SamplesFor(const SplineSegment& segment) const;
    double WorldSpeed(const SplineSegment& segment, float t) const;
    double WorldArcLength(const SplineSegment& segment, float t0, float t1) const;
    double ClampedDistance(double percent) const;
    Location Locate(double distance) const;
    SplineSample SampleAt(const Location& at, SplineSpace space) const;
    glm::vec3 PositionAt(const Location& at, SplineSpace space) const;
    SplineSample PointlessSample(SplineSpace space) const;
    double RefineProjection(const glm::vec3& worldPoint, double distance, double window, int passes) const;

    std::vector<SplinePoint> points_;
    SplineType type_ = SplineType::CatmullRom;
    glm::mat4 localToWorld_{1.0f};
    glm::mat3 linear_{1.0f};

    std::vector<SplineSegment> segments_;
    std::vector<double> arcDistance_;
    std::vector<ArcSample> arcSamples_;
    std::vector<double> pointDistance_;
    double length_ = 0.0;
};

}  // namespace Engine
