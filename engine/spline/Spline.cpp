/*
 * Turns control points into curve segments and a table of world distances, so that equal steps in
 * percent are equal steps along the placed curve. A change of shape builds segments, then the
 * table, then the fallback frames, each from the one before. A query scales its percent by the
 * total length, finds segment and t through the table and evaluates the segment there; projection
 * goes from a world point back to a distance. Segments and frames are in local space, distances
 * and row positions in world space. Below two points there are no segments, and queries take a
 * separate path.
 */
#include "engine/spline/Spline.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtx/norm.hpp>
#include <glm/matrix.hpp>

namespace Engine {
namespace {

// Keeps a short but strongly bent segment from being reduced to a few straight rows; the maximum
// bounds table size and rebuild time for very long ones.
constexpr int MIN_SAMPLES_PER_SEGMENT = 8;
constexpr int MAX_SAMPLES_PER_SEGMENT = 256;
// Long segments get a table row about this often (world units), which also bounds how coarse
// the first pass of a projection is.
constexpr double SAMPLE_SPACING = 2.0;
// Vectors this short or shorter count as having no direction, because dividing by their length
// would magnify rounding noise.
constexpr float MIN_LENGTH = 1e-6f;
// Below this sine between the wanted up and the tangent, the up no longer defines a frame.
constexpr float MIN_SINE = 1e-4f;
// The steps span the window on both sides of the best distance, so one step is a quarter of the
// window: 2w / 8 = w / 4.
constexpr int REFINE_STEPS = 8;

// Three-point Gauss-Legendre rule on -1..1.
constexpr double GAUSS_NODE = 0.7745966692414834;
// The weights add up to 2, the width of -1..1, which is why WorldArcLength multiplies the sum by
// half its interval.
constexpr double GAUSS_EDGE_WEIGHT = 5.0 / 9.0;
constexpr double GAUSS_MID_WEIGHT = 8.0 / 9.0;

// On failure `out` keeps its old value, and SampleAt relies on that to keep the local direction
// when the transform flattens it. The negated comparison also rejects a NaN length.
bool TryNormalize(const glm::vec3& v, glm::vec3& out) {
    const float length = glm::length(v);
    if (!(length > MIN_LENGTH)) {
        return false;
    }
    out = v / length;
    return true;
}

// The part of `up` perpendicular to the unit `direction`, normalised.
bool TryOrthogonalUp(const glm::vec3& up, const glm::vec3& direction, glm::vec3& out) {
    // For a unit `direction` the remainder's length is |up| times the sine of the angle between
    // them, so comparing it with |up| tests the angle alone, whatever the length of `up`. The
    // floor on |up| makes a zero vector fail too.
    const glm::vec3 flat = up - direction * glm::dot(up, direction);
    const float length = glm::length(flat);
    if (!(length > MIN_SINE * std::max(glm::length(up), MIN_LENGTH))) {
        return false;
    }
    out = flat / length;
    return true;
}

glm::vec3 AnyPerpendicular(const glm::vec3& direction) {
    // Takes y unless the direction is within about 26 degrees of it (|y| >= 0.9), then z, so the
    // axis is well clear of a unit direction and the projection succeeds.
    const glm::vec3 axis = std::abs(direction.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
    glm::vec3 out(0, 1, 0);
    TryOrthogonalUp(axis, direction, out);
    return out;
}

// Drops w without dividing by it, so the matrix has to be affine.
glm::vec3 TransformPoint(const glm::mat4& m, const glm::vec3& p) {
    return glm::vec3(m * glm::vec4(p, 1.0f));
}

double Clamp01(double percent) {
    // Written so that NaN lands on 0 instead of travelling on.
    if (!(percent > 0.0)) {
        return 0.0;
    }
    return percent < 1.0 ? percent : 1.0;
}

}  // namespace

Spline::Spline(std::vector<SplinePoint> points, SplineType type) : type_(type) {
    SetPoints(std::move(points));
}

void Spline::SetPoints(std::vector<SplinePoint> points) {
    points_ = std::move(points);
    Rebuild();
}

// Moving one point rebuilds everything, since it bends up to four segments and shifts the distance
// of every row after them.
bool Spline::SetPoint(int index, const SplinePoint& point) {
    if (!ValidIndex(index)) {
        return false;
    }
    points_[index] = point;
    Rebuild();
    return true;
}

bool Spline::SetPointPosition(int index, const glm::vec3& position, SplineSpace space) {
    if (!ValidIndex(index)) {
        return false;
    }
    // World positions are taken back through the inverse, so this path needs an invertible
    // transform.
    points_[index].position =
        space == SplineSpace::World ? TransformPoint(glm::inverse(localToWorld_), position) : position;
    Rebuild();
    return true;
}

bool Spline::SetPointSize(int index, float size) {
    if (!ValidIndex(index)) {
        return false;
    }
    // Sizes are read straight from the points when sampling, so the table stays valid.
    points_[index].size = size;
    return true;
}

bool Spline::SetPointNormal(int index, const glm::vec3& normal) {
    if (!ValidIndex(index)) {
        return false;
    }
    points_[index].normal = normal;
    // Normals affect neither shape nor distances, so only the frames are refreshed and the arc
    // table stays as it is.
    BuildFallbackFrames();
    return true;
}

int Spline::ClampIndex(int index) const {
    return std::clamp(index, 0, PointCount() - 1);
}

glm::vec3 Spline::GetPointPosition(int index, SplineSpace space) const {
    const glm::vec3 local = points_.empty() ? glm::vec3(0.0f) : points_[ClampIndex(index)].position;
    return space == SplineSpace::World ? TransformPoint(localToWorld_, local) : local;
}

float Spline::GetPointSize(int index) const {
    return points_.empty() ? 1.0f : points_[ClampIndex(index)].size;
}

// Without length there is nothing to divide by, for instance with a single point or when all
// points coincide, and every index answers 0.
double Spline::GetPointPercent(int index) const {
    if (points_.empty() || length_ <= 0.0) {
        return 0.0;
    }
    return pointDistance_[ClampIndex(index)] / length_;
}

void Spline::SetType(SplineType type) {
    type_ = type;
    Rebuild();
}

void Spline::SetTransform(const glm::mat4& localToWorld) {
    // Every other change rebuilds at once, so the same placement again would rebuild the same tables.
    if (localToWorld == localToWorld_ && !segments_.empty()) {
        return;
    }
    localToWorld_ = localToWorld;
    // Directions and derivatives go through this 3x3 part, so translation does not affect them. It
    // has to change together with `localToWorld_`, before Rebuild measures speeds with it.
    linear_ = glm::mat3(localToWorld);
    Rebuild();
}

// The order is fixed: the table integrates over the segments, and the frames are written into the
// table's rows.
void Spline::Rebuild() {
    BuildSegments();
    BuildArcTable();
    BuildFallbackFrames();
}

void Spline::BuildSegments() {
    segments_.clear();
    const size_t n = points_.size();
    // Segment i joins points i and i + 1, which makes `segment + 1` a valid point index elsewhere.
    // Writing the test as i + 1 < n avoids wrapping below zero when there are no points.
    for (size_t i = 0; i + 1 < n; ++i) {
        const glm::vec3& p1 = points_[i].position;
        const glm::vec3& p2 = points_[i + 1].position;
        if (type_ == SplineType::Linear) {
            segments_.push_back(SplineSegment::Linear(p1, p2));
            continue;
        }
        // The ends mirror their neighbour, which makes the curve leave the end point straight
        // towards the next one.
        const glm::vec3 p0 = i > 0 ? points_[i - 1].position : 2.0f * p1 - p2;
        // For example, with p1 at x = 0 and p2 at x = 4 the mirrored neighbours are p0 at -4 and
        // p3 at 8.
        const glm::vec3 p3 = i + 2 < n ? points_[i + 2].position : 2.0f * p2 - p1;
        segments_.push_back(SplineSegment::CentripetalCatmullRom(p0, p1, p2, p3));
    }
}

// World units per unit of t. The transform is applied to the derivative, so non-uniform scale
// counts by the direction in which the curve runs.
double Spline::WorldSpeed(const SplineSegment& segment, float t) const {
    return glm::length(linear_ * segment.Derivative(t));
}

double Spline::WorldArcLength(const SplineSegment& segment, float t0, float t1) const {
    // Maps the rule's -1..1 onto t0..t1. The result is an estimate that improves as the interval
    // shrinks, so the table sums it over short rows.
    const double half = 0.5 * (static_cast<double>(t1) - t0);
    const double mid = 0.5 * (static_cast<double>(t1) + t0);
    const double sum = GAUSS_EDGE_WEIGHT * WorldSpeed(segment, static_cast<float>(mid - half * GAUSS_NODE)) +
                       GAUSS_MID_WEIGHT * WorldSpeed(segment, static_cast<float>(mid)) +
                       GAUSS_EDGE_WEIGHT * WorldSpeed(segment, static_cast<float>(mid + half * GAUSS_NODE));
    return sum * half;
}

int Spline::SamplesFor(const SplineSegment& segment) const {
    // Two halves give a rough length that is good enough to choose a row count: 50 units give 25
    // rows, 3 units give 2, raised to 8, and 1000 units give 500, cut to 256.
    const double rough = WorldArcLength(segment, 0.0f, 0.5f) + WorldArcLength(segment, 0.5f, 1.0f);
    const double wanted = std::ceil(rough / SAMPLE_SPACING);
    return static_cast<int>(
        std::clamp(wanted, double(MIN_SAMPLES_PER_SEGMENT), double(MAX_SAMPLES_PER_SEGMENT)));
}

// Each row stores the distance at its start, because it is pushed before its own length is added.
// Row 0 is therefore at 0 and the distances never decrease, as the binary search in Locate
// requires.
void Spline::BuildArcTable() {
    arcDistance_.clear();
    arcSamples_.clear();
    pointDistance_.assign(points_.size(), 0.0);
    length_ = 0.0;
    if (segments_.empty()) {
        return;
    }
    double distance = 0.0;
    for (size_t s = 0; s < segments_.size(); ++s) {
        const SplineSegment& segment = segments_[s];
        pointDistance_[s] = distance;
        const int samples = SamplesFor(segment);
        for (int j = 0; j < samples; ++j) {
            const float t0 = static_cast<float>(j) / samples;
            const float t1 = static_cast<float>(j + 1) / samples;
            ArcSample row;
            row.segment = static_cast<int>(s);
            row.t = t0;
            row.worldPosition = TransformPoint(localToWorld_, segment.Position(t0));
            arcSamples_.push_back(row);
            arcDistance_.push_back(distance);
            distance += WorldArcLength(segment, t0, t1);
        }
    }
    // A closing row at t = 1 gives the last interval an end to interpolate towards. It stays in
    // the last segment, since there is no following one to start at t = 0.
    ArcSample last;
    last.segment = static_cast<int>(segments_.size() - 1);
    last.t = 1.0f;
    last.worldPosition = TransformPoint(localToWorld_, segments_.back().Position(1.0f));
    arcSamples_.push_back(last);
    arcDistance_.push_back(distance);
    // The last point gets exactly the total, so its percent is 1 without rounding error.
    pointDistance_.back() = distance;
    length_ = distance;
}

void Spline::BuildFallbackFrames() {
    // Tangents: where the curve stands still (repeated points) the neighbouring tangent stands in.
    bool anyTangent = false;
    // Seeded with the first real tangent, so rows before it borrow from ahead and later ones from
    // behind. If no row has a tangent, +z serves for the whole curve.
    glm::vec3 carried(0, 0, 1);
    std::vector<bool> own(arcSamples_.size(), false);
    for (size_t i = 0; i < arcSamples_.size(); ++i) {
        ArcSample& row = arcSamples_[i];
        own[i] = TryNormalize(segments_[row.segment].Derivative(row.t), row.direction);
        if (own[i] && !anyTangent) {
            carried = row.direction;
            anyTangent = true;
        }
    }
    for (size_t i = 0; i < arcSamples_.size(); ++i) {
        if (own[i]) {
            carried = arcSamples_[i].direction;
        } else {
            arcSamples_[i].direction = carried;
        }
    }
    // Normals: where the wanted up runs along the tangent, the previous row's up is carried over.
    glm::vec3 previous = points_.empty() ? glm::vec3(0, 1, 0) : points_.front().normal;
    // Rows run in curve order because each may lean on the normal just settled for the one before
    // it.
    for (ArcSample& row : arcSamples_) {
        const glm::vec3 up = glm::mix(points_[row.segment].normal, points_[row.segment + 1].normal, row.t);
        if (!TryOrthogonalUp(up, row.direction, row.normal) &&
            !TryOrthogonalUp(previous, row.direction, row.normal)) {
            row.normal = AnyPerpendicular(row.direction);
        }
        previous = row.normal;
    }
}

double Spline::ClampedDistance(double percent) const {
    return Clamp01(percent) * length_;
}

double Spline::CalculateLength(double fromPercent, double toPercent) const {
    // Percent is already proportional to length, so no table lookup is needed: 0.25 to 0.75 of an
    // 80 unit curve is 40.
    return (Clamp01(toPercent) - Clamp01(fromPercent)) * length_;
}

double Spline::Travel(double fromPercent, double distance) const {
    const double from = Clamp01(fromPercent);
    // On an 80 unit curve, 20 units from 0.5 is 0.5 + 20 / 80 = 0.75.
    return length_ > 0.0 ? Clamp01(from + distance / length_) : from;
}

// Needs a table that is not empty, so callers test for segments first.
Spline::Location Spline::Locate(double distance) const {
    const auto above = std::upper_bound(arcDistance_.begin(), arcDistance_.end(), distance);
    // The row wanted is the last one starting at or before `distance`. Among equal starts that is
    // the last: with 0, 2, 2, 4 and distance 2, upper_bound points at index 3 and row 2 is taken,
    // passing over the row of zero length.
    const size_t i =
        above == arcDistance_.begin() ? 0 : static_cast<size_t>(above - arcDistance_.begin()) - 1;
    const ArcSample& row = arcSamples_[i];
    if (i + 1 >= arcSamples_.size()) {
        return {row.segment, row.t, i};
    }
    const ArcSample& next = arcSamples_[i + 1];
    // When the next row opens a new segment its t is 0, though this row runs to the end of its own
    // segment, which is t = 1.
    const float tEnd = next.segment == row.segment ? next.t : 1.0f;
    const double span = arcDistance_[i + 1] - arcDistance_[i];
    if (!(span > 0.0)) {
        return {row.segment, row.t, i};
    }
    const double fraction = (distance - arcDistance_[i]) / span;
    float t = row.t + static_cast<float>((tEnd - row.t) * fraction);
    // One Newton step on the arc length takes out the speed change across the row.
    const SplineSegment& segment = segments_[row.segment];
    const double speed = WorldSpeed(segment, t);
    if (speed > 0.0) {
        const double reached = arcDistance_[i] + WorldArcLength(segment, row.t, t);
        // The clamp keeps the corrected t inside the row, so a slow spot with a tiny speed cannot
        // throw it into another part of the curve.
        t = std::clamp(static_cast<float>(t - (reached - distance) / speed), row.t, tEnd);
    }
    return {row.segment, t, i};
}

// Serves splines with no points or just one, starting from the direction and normal that a new
// SplineSample carries.
SplineSample Spline::PointlessSample(SplineSpace space) const {
    SplineSample sample;
    sample.position = GetPointPosition(0, space);
    sample.size = GetPointSize(0);
    if (space == SplineSpace::World) {
        TryNormalize(linear_ * sample.direction, sample.direction);
        if (!TryOrthogonalUp(linear_ * sample.normal, sample.direction, sample.normal)) {
            sample.normal = AnyPerpendicular(sample.direction);
        }
    }
    sample.right = glm::normalize(glm::cross(sample.normal, sample.direction));
    return sample;
}

// Leaves `percent` to the caller, which knows the distance the location came from.
SplineSample Spline::SampleAt(const Location& at, SplineSpace space) const {
    const SplineSegment& segment = segments_[at.segment];
    const ArcSample& row = arcSamples_[at.sample];
    const SplinePoint& a = points_[at.segment];
    const SplinePoint& b = points_[at.segment + 1];

    SplineSample sample;
    sample.position = segment.Position(at.t);
    // The curve's own tangent and the blended point normals come first; the row's stored frame
    // steps in only where they define nothing.
    if (!TryNormalize(segment.Derivative(at.t), sample.direction)) {
        sample.direction = row.direction;
    }
    const glm::vec3 up = glm::mix(a.normal, b.normal, at.t);
    if (!TryOrthogonalUp(up, sample.direction, sample.normal) &&
        !TryOrthogonalUp(row.normal, sample.direction, sample.normal)) {
        sample.normal = AnyPerpendicular(sample.direction);
    }
    sample.size = a.size + (b.size - a.size) * at.t;

    if (space == SplineSpace::World) {
        sample.position = TransformPoint(localToWorld_, sample.position);
        TryNormalize(linear_ * sample.direction, sample.direction);
        // Shear or uneven scale can break the right angle between normal and direction, so the
        // normal is squared up again after the transform.
        if (!TryOrthogonalUp(linear_ * sample.normal, sample.direction, sample.normal)) {
            sample.normal = AnyPerpendicular(sample.direction);
        }
    }
    // Both inputs are unit length and perpendicular, so the cross product cannot vanish. Normal +y
    // and direction +z give right +x.
    sample.right = glm::normalize(glm::cross(sample.normal, sample.direction));
    return sample;
}

glm::vec3 Spline::PositionAt(const Location& at, SplineSpace space) const {
    const glm::vec3 local = segments_[at.segment].Position(at.t);
    return space == SplineSpace::World ? TransformPoint(localToWorld_, local) : local;
}

SplineSample Spline::Evaluate(double percent, SplineSpace space) const {
    const double clamped = Clamp01(percent);
    SplineSample sample =
        segments_.empty() ? PointlessSample(space) : SampleAt(Locate(clamped * length_), space);
    sample.percent = clamped;
    return sample;
}

glm::vec3 Spline::EvaluatePosition(double percent, SplineSpace space) const {
    if (segments_.empty()) {
        return GetPointPosition(0, space);
    }
    return PositionAt(Locate(ClampedDistance(percent)), space);
}

double Spline::RefineProjection(const glm::vec3& worldPoint, double distance, double window,
                                int passes) const {
    // Starts from the given distance and replaces it only with a strictly closer candidate, so the
    // answer never gets worse and zero passes return it unchanged.
    double best = distance;
    float bestSquared = glm::distance2(PositionAt(Locate(best), SplineSpace::World), worldPoint);
    for (int pass = 0; pass < passes; ++pass) {
        const double lo = std::max(0.0, best - window);
        const double hi = std::min(length_, best + window);
        const double step = (hi - lo) / REFINE_STEPS;
        for (int k = 0; k <= REFINE_STEPS; ++k) {
            const double candidate = lo + step * k;
            const float squared =
                glm::distance2(PositionAt(Locate(candidate), SplineSpace::World), worldPoint);
            if (squared < bestSquared) {
                bestSquared = squared;
                best = candidate;
            }
        }
        // The next pass looks one step either side of the best so far. Away from the ends a window
        // of 2 shrinks to 0.5, 0.125 and so on.
        window = step;
    }
    return best;
}

SplineSample Spline::Project(const glm::vec3& worldPoint, int subdivide) const {
    if (segments_.empty()) {
        return PointlessSample(SplineSpace::World);
    }
    // Coarse pass: the nearest point on the table's polyline over the whole curve.
    float bestSquared = std::numeric_limits<float>::infinity();
    double bestDistance = 0.0;
    size_t bestRow = 0;
    for (size_t i = 0; i + 1 < arcSamples_.size(); ++i) {
        const glm::vec3& a = arcSamples_[i].worldPosition;
        const glm::vec3 ab = arcSamples_[i + 1].worldPosition - a;
        const float ab2 = glm::dot(ab, ab);
        // The clamp keeps the nearest point on the chord between the two rows; a chord of zero
        // length, from repeated points, uses its start.
        const float u = ab2 > 0.0f ? std::clamp(glm::dot(worldPoint - a, ab) / ab2, 0.0f, 1.0f) : 0.0f;
        const float squared = glm::distance2(a + ab * u, worldPoint);
        if (squared < bestSquared) {
            bestSquared = squared;
            bestRow = i;
            // The chord fraction is reused as a fraction of the row's arc length, which is close
            // enough to start the fine pass.
            bestDistance = arcDistance_[i] + u * (arcDistance_[i + 1] - arcDistance_[i]);
        }
    }
    // Fine pass: search the curve itself around that, one row either side.
    const size_t before = bestRow > 0 ? bestRow - 1 : 0;
    // Together with `before` this covers the best row and its neighbours: best row 5 looks at rows
    // 4, 5 and 6, fewer at the ends. The longest of them sets the window.
    const size_t after = std::min(bestRow + 2, arcSamples_.size() - 1);
    double window = 0.0;
    for (size_t i = before; i < after; ++i) {
        window = std::max(window, arcDistance_[i + 1] - arcDistance_[i]);
    }
    const double distance = RefineProjection(worldPoint, bestDistance, window, subdivide);
    SplineSample sample = SampleAt(Locate(distance), SplineSpace::World);
    sample.percent = length_ > 0.0 ? Clamp01(distance / length_) : 0.0;
    return sample;
}

}  // namespace Engine
