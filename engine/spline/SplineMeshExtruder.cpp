/*
 * Bends copies of profile meshes along a spline: a vertex's z becomes a place along the curve,
 * while its x and y become shifts along the sample's right and normal. Build checks the spline and
 * clip range once, then takes the channels in turn, splitting the clip range into stretches around
 * the skipped parts and bending each stretch separately. All output gathers in one mesh, so vertex
 * indices and the vertex limit depend on what earlier channels added. A channel that fails its
 * checks is reported and left out while the others are still built.
 */
#include "engine/spline/SplineMeshExtruder.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/spline/Spline.h"
#include "engine/spline/SplineRanges.h"

namespace Engine {
namespace {

// The profile's distinct z values; vertices on one slice share one spline sample.
struct ProfileSlices {
    // Sorted and free of duplicates, running from 0 at the profile's lowest z to 1 at its highest.
    std::vector<float> fractions;
    std::vector<uint32_t> sliceOfVertex;
};

// A box with 8 corners has two slices, so each repeat costs two spline evaluations instead of
// eight. `zLength` must be above 0, which CheckChannel ensures beforehand.
ProfileSlices SliceProfile(const MeshData& profile, float zMin, float zLength) {
    ProfileSlices slices;
    slices.fractions.reserve(profile.positions.size());
    for (const glm::vec3& p : profile.positions) {
        slices.fractions.push_back((p.z - zMin) / zLength);
    }
    std::sort(slices.fractions.begin(), slices.fractions.end());
    slices.fractions.erase(std::unique(slices.fractions.begin(), slices.fractions.end()),
                           slices.fractions.end());
    slices.sliceOfVertex.reserve(profile.positions.size());
    for (const glm::vec3& p : profile.positions) {
        // Has to be the same expression as in the first loop, so that the search meets an exactly
        // equal value.
        const float f = (p.z - zMin) / zLength;
        const auto at = std::lower_bound(slices.fractions.begin(), slices.fractions.end(), f);
        slices.sliceOfVertex.push_back(static_cast<uint32_t>(at - slices.fractions.begin()));
    }
    return slices;
}

std::string CheckChannel(const ExtrusionChannel& channel) {
    if (std::string problem = channel.profile.Validate(); !problem.empty()) {
        return "profile: " + problem;
    }
    if (channel.profile.positions.empty()) {
        return "profile has no vertices";
    }
    if (channel.repeatCount < 1) {
        return "repeat count " + std::to_string(channel.repeatCount) + " is below 1";
    }
    // Later steps divide by this length, both for the slice fractions and for the stretch factor.
    // The negated test also rejects NaN.
    if (!(channel.profile.GetBounds().Size().z > 0.0f)) {
        return "profile has no length along z";
    }
    return {};
}

// One stretch of the spline that a channel covers with `repeats` copies of its profile.
struct Stretch {
    // Both ends are percents of the whole spline, not of the clip range.
    double from = 0.0;
    double to = 1.0;
    int repeats = 1;
};

// Runs before the channel appends anything, with `made` the vertices already in the output. Adding
// up in double keeps huge repeat counts from wrapping round and slipping under the limit.
std::string CheckSize(const ExtrusionChannel& channel, const std::vector<Stretch>& stretches, size_t made) {
    double repeats = 0.0;
    for (const Stretch& stretch : stretches) {
        repeats += stretch.repeats;
    }
    const double vertices =
        static_cast<double>(made) + repeats * static_cast<double>(channel.profile.positions.size());
    if (vertices > static_cast<double>(SplineMeshExtruder::MAX_VERTICES)) {
        return std::to_string(static_cast<long long>(repeats)) + " repeats would make " +
               std::to_string(static_cast<long long>(vertices)) + " vertices, more than " +
               std::to_string(SplineMeshExtruder::MAX_VERTICES);
    }
    return {};
}

// Collects several problems in one string, so a failing channel does not hide those reported
// before it.
void Report(std::string* error, const std::string& message) {
    if (error) {
        *error += error->empty() ? message : "; " + message;
    }
}

// Handles one stretch of one channel. It keeps references to the spline, extruder and channel, so
// it must not outlive them; Build uses it as a temporary. The channel must have passed
// CheckChannel.
class ChannelBender {
public:
    ChannelBender(const Spline& spline, const SplineMeshExtruder& extruder, const ExtrusionChannel& channel,
                  const Stretch& stretch)
        : spline_(spline),
          extruder_(extruder),
          channel_(channel),
          profile_(channel.profile),
          stretch_(stretch) {
        const MeshBounds bounds = profile_.GetBounds();
        zLength_ = bounds.Size().z;
        slices_ = SliceProfile(profile_, bounds.min.z, zLength_);
        if (!profile_.uvs.empty()) {
            const auto [low, high] =
                std::minmax_element(profile_.uvs.begin(), profile_.uvs.end(),
                                    [](const glm::vec2& a, const glm::vec2& b) { return a.y < b.y; });
            // The v extent of one copy, by which each further repeat is shifted when uvs continue.
            vRange_ = high->y - low->y;
        }
        const double clipped = spline.CalculateLength(stretch.from, stretch.to);
        // How much one copy is lengthened along the curve: 60 units shared by 3 repeats of a
        // profile 4 long gives 60 / 3 / 4 = 5. BendNormal needs it to tilt normals correctly.
        zStretch_ = static_cast<float>(clipped / stretch.repeats / zLength_);
    }

    /// Appends the channel's repeats to `out`, whose normals (and uvs, if any) are complete.
    void AppendTo(MeshData& out) {
        // Without profile normals the stretch is bent in a mesh of its own, so recalculating
        // cannot touch normals that earlier channels put into `out`.
        if (profile_.normals.empty()) {
            MeshData piece;
            AppendRepeats(piece);
            piece.RecalculateNormals();
            out.Append(piece);
            return;
        }
        const bool uvs = !out.uvs.empty() || !profile_.uvs.empty();
        // The uv array must be either empty or as long as the positions. This call pads older
        // vertices that had none, and the one after AppendRepeats pads the new ones: 10 old
        // vertices without uvs plus 8 new ones go to 10, then 18.
        out.uvs.resize(uvs ? out.positions.size() : 0, glm::vec2(0.0f));
        AppendRepeats(out);
        out.uvs.resize(uvs ? out.positions.size() : 0, glm::vec2(0.0f));
    }

private:
    void AppendRepeats(MeshData& out) {
        const size_t vertices = out.positions.size() + profile_.positions.size() * stretch_.repeats;
        out.positions.reserve(vertices);
        out.normals.reserve(vertices);
        out.uvs.reserve(profile_.uvs.empty() ? out.uvs.size() : vertices);
        out.indices.reserve(out.indices.size() + profile_.indices.size() * stretch_.repeats);
        for (int k = 0; k < stretch_.repeats; ++k) {
            // Must come before AppendRepeat, which reads the samples of this repeat only.
            SampleSlices(k);
            AppendRepeat(k, out);
        }
    }

    void SampleSlices(int repeat) {
        const double span = stretch_.to - stretch_.from;
        samples_.clear();
        for (float f : slices_.fractions) {
            // In a stretch 0.2..0.8 with 3 repeats, the middle of repeat 1 lies at 0.2 + 0.6 * 1.5
            // / 3 = 0.5. Fraction 1 of one repeat and fraction 0 of the next give the same
            // percent, so copies meet without a gap.
            const double percent = stretch_.from + span * (repeat + f) / stretch_.repeats;
            samples_.push_back(spline_.Evaluate(percent, extruder_.space));
        }
    }

    void AppendRepeat(int repeat, MeshData& out) const {
        // Taken before any vertex is pushed, since the profile's indices count from 0 and must be
        // moved past what `out` already holds.
        const auto base = static_cast<uint32_t>(out.positions.size());
        const glm::vec2 scale = channel_.scale;
        for (size_t v = 0; v < profile_.positions.size(); ++v) {
            const SplineSample& s = samples_[slices_.sliceOfVertex[v]];
            const glm::vec3& p = profile_.positions[v];
            // Point size widens the profile but changes neither its height nor the offsets: x = 2
            // with scale 1.5, size 2 and offset 1 lands 2 * 1.5 * 2 + 1 = 7 along right.
            out.positions.push_back(s.position + s.right * (p.x * scale.x * s.size + channel_.offset.x) +
                                    s.normal * (p.y * scale.y + channel_.offset.y));
            if (!profile_.normals.empty()) {
                out.normals.push_back(BendNormal(profile_.normals[v], s));
            }
            if (!profile_.uvs.empty()) {
                const float shift = extruder_.continueUvs ? vRange_ * repeat : 0.0f;
                out.uvs.push_back(profile_.uvs[v] + glm::vec2(0.0f, shift));
            }
        }
        // A mirroring scale would turn the triangles inside out; swapping two corners undoes it.
        const bool mirrored = scale.x * scale.y < 0.0f;
        for (size_t i = 0; i + 2 < profile_.indices.size(); i += 3) {
            out.indices.push_back(base + profile_.indices[i]);
            out.indices.push_back(base + profile_.indices[mirrored ? i + 2 : i + 1]);
            out.indices.push_back(base + profile_.indices[mirrored ? i + 1 : i + 2]);
        }
    }

    // Normals follow the inverse transpose of the local stretch; the cofactor form stays defined
    // when a scale is zero.
    glm::vec3 BendNormal(const glm::vec3& n, const SplineSample& s) const {
        const float sx = channel_.scale.x * s.size;
        const float sy = channel_.scale.y;
        const float sz = zStretch_;
        // The products below equal the inverse scales times sx * sy * sz, so a negative product
        // would turn the normal round; the sign turns it back.
        const float sign = sx * sy * sz < 0.0f ? -1.0f : 1.0f;
        const glm::vec3 bent =
            s.right * (n.x * sy * sz) + s.normal * (n.y * sx * sz) + s.direction * (n.z * sx * sy);
        const float length = glm::length(bent);
        // With two of the three scales at zero the products can all vanish, and the sample's
        // normal stands in.
        return length > 0.0f ? bent * (sign / length) : s.normal;
    }

    const Spline& spline_;
    const SplineMeshExtruder& extruder_;
    const ExtrusionChannel& channel_;
    const MeshData& profile_;
    const Stretch stretch_;
    ProfileSlices slices_;
    std::vector<SplineSample> samples_;
    float zLength_ = 1.0f;
    float zStretch_ = 1.0f;
    float vRange_ = 0.0f;
};

// The clip range less the skip ranges, each piece with its share of `repeatCount` (at least one).
std::vector<Stretch> StretchesOf(const SplineMeshExtruder& extruder, int repeatCount) {
    const std::vector<glm::dvec2> kept = KeptRanges(extruder.clipFrom, extruder.clipTo, extruder.skipRanges);
    // Shares are measured against the whole clip range, so a gap removes copies instead of
    // squeezing them: 10 repeats over 0..1 with 0.4..0.5 skipped give 4 and 5. Build has already
    // made sure this is above 0.
    const double total = extruder.clipTo - extruder.clipFrom;
    std::vector<Stretch> stretches;
    for (const glm::dvec2& range : kept) {
        const int share = static_cast<int>(std::lround(repeatCount * (range.y - range.x) / total));
        // The minimum of one fills even a tiny piece, so the sum can exceed `repeatCount`.
        stretches.push_back({range.x, range.y, std::max(1, share)});
    }
    return stretches;
}

}  // namespace

bool SplineMeshExtruder::Build(const Spline& spline, MeshData& out, std::string* error) const {
    out.Clear();
    if (spline.PointCount() < 2) {
        Report(error, "spline has " + std::to_string(spline.PointCount()) + " points, needs at least 2");
        return false;
    }
    // Written as a negated whole so that a NaN at either end is refused as well.
    if (!(clipFrom >= 0.0 && clipTo <= 1.0 && clipFrom < clipTo)) {
        Report(error, "clip range " + std::to_string(clipFrom) + ".." + std::to_string(clipTo) +
                          " is not an increasing range within 0..1");
        return false;
    }
    // False from here on does not mean an empty mesh: `out` keeps the channels that succeeded.
    bool complete = true;
    for (size_t c = 0; c < channels.size(); ++c) {
        if (std::string problem = CheckChannel(channels[c]); !problem.empty()) {
            Report(error, "channel " + std::to_string(c) + ": " + problem);
            complete = false;
            continue;
        }
        const std::vector<Stretch> stretches = StretchesOf(*this, channels[c].repeatCount);
        // The size passed in includes earlier channels, so whether a channel fits can depend on
        // its place in the list.
        if (std::string problem = CheckSize(channels[c], stretches, out.positions.size()); !problem.empty()) {
            Report(error, "channel " + std::to_string(c) + ": " + problem);
            complete = false;
            continue;
        }
        for (const Stretch& stretch : stretches) {
            ChannelBender(spline, *this, channels[c], stretch).AppendTo(out);
        }
    }
    return complete;
}

}  // namespace Engine
