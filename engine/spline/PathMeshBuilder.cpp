/*
 * Builds a flat or upright strip of triangles along a spline. Build checks the settings, cuts the
 * clip range into the pieces left by the skip ranges and appends a strip for each. The pieces
 * share one MeshData, so each numbers its vertices from the count already there. The underside
 * comes last because it copies everything built so far.
 */
#include "engine/spline/PathMeshBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/spline/Spline.h"
#include "engine/spline/SplineRanges.h"

namespace Engine {
namespace {

// Far beyond any road; guards against a density typo eating the memory.
constexpr double MAX_SEGMENTS = 1 << 20;

// Returns the first problem found, or an empty string when the path can be built.
std::string CheckSettings(const PathMeshBuilder& path, const Spline& spline) {
    if (spline.PointCount() < 2) {
        return "spline has " + std::to_string(spline.PointCount()) + " points, needs at least 2";
    }
    // Written as a negated test so that NaN, which fails every comparison, is refused too.
    if (!(path.clipFrom >= 0.0 && path.clipTo <= 1.0 && path.clipFrom < path.clipTo)) {
        return "clip range " + std::to_string(path.clipFrom) + ".." + std::to_string(path.clipTo) +
               " is not an increasing range within 0..1";
    }
    if (!std::isfinite(path.width) || !std::isfinite(path.offset)) {
        return "width or offset is not a finite number";
    }
    // The density matters only when no fixed segment count is set.
    if (path.segmentCount <= 0 && !(path.segmentsPerUnit > 0.0f && std::isfinite(path.segmentsPerUnit))) {
        return "segment count " + std::to_string(path.segmentCount) + " and segments per unit " +
               std::to_string(path.segmentsPerUnit) + " give no segments";
    }
    return {};
}

// A fixed count is shared out by length of range: 10 segments over a piece with a quarter of the
// clip range give 2.5, rounded to 3. By density, 7.2 units at 0.5 per unit give 3.6, raised to 4.
// Clamping before the cast keeps huge values within int, and the minimum of 1 keeps AppendPiece
// from dividing by zero.
int SegmentsOf(const PathMeshBuilder& path, double pieceLength, double pieceShare) {
    const double wanted = path.segmentCount > 0 ? std::round(path.segmentCount * pieceShare)
                                                : std::ceil(pieceLength * path.segmentsPerUnit);
    return static_cast<int>(std::clamp(wanted, 1.0, MAX_SEGMENTS));
}

// Appends the strip over one piece `from`..`to` of the spline.
void AppendPiece(const PathMeshBuilder& path, const Spline& spline, double from, double to, MeshData& out) {
    const double length = spline.CalculateLength(from, to);
    // Measured from clipFrom, so v runs on across gaps: a piece starting 30 units in and 20 long
    // gets v from 30 to 50.
    const double vStart = spline.CalculateLength(path.clipFrom, from);
    const int segments = SegmentsOf(path, length, (to - from) / (path.clipTo - path.clipFrom));
    const auto base = static_cast<uint32_t>(out.positions.size());
    // One more ring than segments, as both ends need one.
    const size_t rings = static_cast<size_t>(segments) + 1;
    out.positions.reserve(out.positions.size() + rings * 2);
    out.normals.reserve(out.normals.size() + rings * 2);
    out.uvs.reserve(out.uvs.size() + rings * 2);
    out.indices.reserve(out.indices.size() + static_cast<size_t>(segments) * 6);

    for (size_t r = 0; r < rings; ++r) {
        const double along = static_cast<double>(r) / segments;
        const SplineSample s = spline.Evaluate(from + (to - from) * along, path.space);
        const float scale = path.useSize ? s.size : 1.0f;
        const glm::vec3 centre = s.position + s.right * (path.offset * scale);
        const auto v = static_cast<float>(vStart + length * along);
        // An upright strip rises from the centre line by its full width and faces against right; a
        // flat one spreads half its width to each side.
        if (path.upright) {
            out.positions.push_back(centre);
            out.positions.push_back(centre + s.normal * (path.width * scale));
            out.normals.push_back(-s.right);
            out.normals.push_back(-s.right);
        } else {
            const glm::vec3 half = s.right * (path.width * scale * 0.5f);
            out.positions.push_back(centre - half);
            out.positions.push_back(centre + half);
            out.normals.push_back(s.normal);
            out.normals.push_back(s.normal);
        }
        out.uvs.emplace_back(0.0f, v);
        out.uvs.emplace_back(1.0f, v);
    }
    // Ring r holds left (or bottom) 2r and right (or top) 2r + 1; the triangles wind counter-clockwise
    // seen from the side the normals face.
    for (uint32_t r = 0; r < static_cast<uint32_t>(segments); ++r) {
        // With base 0 and r = 1 the corners are 2, 3, 4 and 5, giving triangles 2, 4, 3 and 3, 4,
        // 5.
        const uint32_t left = base + 2 * r, right = left + 1, nextLeft = left + 2, nextRight = left + 3;
        out.indices.insert(out.indices.end(), {left, nextLeft, right, right, nextLeft, nextRight});
    }
}

// The vertices are doubled because each carries one normal, and the underside needs the opposite
// one. Both counts are taken before the loops, which grow the same arrays.
void AddUnderside(MeshData& out) {
    const auto top = static_cast<uint32_t>(out.positions.size());
    const size_t topIndices = out.indices.size();
    for (uint32_t v = 0; v < top; ++v) {
        out.positions.push_back(out.positions[v]);
        out.normals.push_back(-out.normals[v]);
        out.uvs.push_back(out.uvs[v]);
    }
    // Swapping the last two corners turns the winding round: with 4 top vertices, triangle 0, 2, 1
    // becomes 4, 5, 6.
    for (size_t i = 0; i < topIndices; i += 3) {
        out.indices.push_back(out.indices[i] + top);
        out.indices.push_back(out.indices[i + 2] + top);
        out.indices.push_back(out.indices[i + 1] + top);
    }
}

}  // namespace

// The mesh is cleared before the check, so a refused path leaves it empty. The error pointer may
// be null. If no piece is kept, the result is an empty mesh and still true.
bool PathMeshBuilder::Build(const Spline& spline, MeshData& out, std::string* error) const {
    out.Clear();
    if (std::string problem = CheckSettings(*this, spline); !problem.empty()) {
        if (error) {
            *error = problem;
        }
        return false;
    }
    for (const glm::dvec2& piece : KeptRanges(clipFrom, clipTo, skipRanges)) {
        AppendPiece(*this, spline, piece.x, piece.y, out);
    }
    if (doubleSided) {
        AddUnderside(out);
    }
    return true;
}

}  // namespace Engine
