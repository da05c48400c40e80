/*
 * Checks that skipped ranges leave real gaps in both extruded meshes and path strips. Each table
 * row goes first through KeptRanges, which turns a clip range and a list of skips into the pieces
 * that remain, and then through both builders, whose vertices must match those pieces. A last test
 * covers how repeats and segments are divided between the pieces.
 */
#include <gtest/gtest.h>

#include "SplineShapes.h"
#include "engine/spline/PathMeshBuilder.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineMeshExtruder.h"
#include "engine/spline/SplineRanges.h"

namespace Engine {
namespace {

using Testing::FlatProfile;
using Testing::StraightSpline;

constexpr float LENGTH = 40.0f;

struct SkipCase {
    const char* name;
    double clipFrom, clipTo;
    std::vector<glm::dvec2> skip;
    std::vector<glm::dvec2> kept;
};

class SkipRanges : public ::testing::TestWithParam<SkipCase> {};

// Every vertex lies on a kept piece, and every piece is covered to both of its ends.
void ExpectCoversOnly(const MeshData& mesh, const std::vector<glm::dvec2>& kept) {
    for (const glm::vec3& p : mesh.positions) {
        // The spline is straight along z, so dividing by its length gives the position along it.
        // Despite the name this is a fraction from 0 to 1.
        const double percent = p.z / LENGTH;
        bool onPiece = false;
        for (const glm::dvec2& piece : kept) {
            onPiece = onPiece || (percent > piece.x - 1e-4 && percent < piece.y + 1e-4);
        }
        EXPECT_TRUE(onPiece) << "vertex at percent " << percent;
    }
    // The first loop alone would accept a mesh that is too short, so each end of a piece must also
    // have a vertex. With no pieces, the first loop allows no vertices and this one asks for none.
    for (const glm::dvec2& piece : kept) {
        for (double end : {piece.x, piece.y}) {
            bool found = false;
            for (const glm::vec3& p : mesh.positions) {
                found = found || std::abs(p.z / LENGTH - end) < 1e-4;
            }
            EXPECT_TRUE(found) << "no vertex at piece end " << end;
        }
    }
}

TEST_P(SkipRanges, LeaveTheRangesOutOfMeshesAndStrips) {
    const SkipCase& c = GetParam();
    const std::vector<glm::dvec2> kept = KeptRanges(c.clipFrom, c.clipTo, c.skip);
    // Stops on a wrong count, as the loop below indexes both lists together.
    ASSERT_EQ(kept.size(), c.kept.size());
    for (size_t i = 0; i < kept.size(); ++i) {
        EXPECT_NEAR(kept[i].x, c.kept[i].x, 1e-12);
        EXPECT_NEAR(kept[i].y, c.kept[i].y, 1e-12);
    }
    const Spline spline = StraightSpline(LENGTH, 5);

    SplineMeshExtruder extruder;
    extruder.channels.push_back({FlatProfile(2), {10, 1}, 8});
    extruder.clipFrom = c.clipFrom;
    extruder.clipTo = c.clipTo;
    extruder.skipRanges = c.skip;
    MeshData road;
    // Build must succeed even when the skips leave nothing; that gives an empty mesh and not an
    // error.
    ASSERT_TRUE(extruder.Build(spline, road));
    ExpectCoversOnly(road, c.kept);
    Testing::ExpectTrianglesFaceNormals(road);

    PathMeshBuilder path;
    path.width = 4;
    path.clipFrom = c.clipFrom;
    path.clipTo = c.clipTo;
    path.skipRanges = c.skip;
    MeshData strip;
    ASSERT_TRUE(path.Build(spline, strip));
    ExpectCoversOnly(strip, c.kept);
    Testing::ExpectTrianglesFaceNormals(strip);
}

INSTANTIATE_TEST_SUITE_P(
    Spline, SkipRanges,
    ::testing::Values(SkipCase{"None", 0, 1, {}, {{0, 1}}},
                      SkipCase{"OneGap", 0, 1, {{0.4, 0.6}}, {{0, 0.4}, {0.6, 1}}},
                      SkipCase{"UnsortedOverlapping",
                               0,
                               1,
                               {{0.7, 0.8}, {0.2, 0.3}, {0.25, 0.5}},
                               {{0, 0.2}, {0.5, 0.7}, {0.8, 1}}},
                      SkipCase{"ReachesPastClip", 0.1, 0.9, {{0.0, 0.3}, {0.8, 1.0}}, {{0.3, 0.8}}},
                      SkipCase{"EmptyRangeIgnored", 0, 1, {{0.5, 0.5}, {0.6, 0.4}}, {{0, 1}}},
                      SkipCase{"AllSkipped", 0.2, 0.6, {{0.1, 0.7}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The pieces share the repeats (and segments) instead of each taking all of them.
TEST(SkipRanges, PiecesShareTheRepeatCount) {
    const Spline spline = StraightSpline(LENGTH, 5);
    SplineMeshExtruder extruder;
    extruder.channels.push_back({FlatProfile(2), {10, 1}, 10});
    extruder.skipRanges = {{0.5, 0.7}};
    MeshData road;
    ASSERT_TRUE(extruder.Build(spline, road));
    // The pieces cover 0.5 and 0.3 of the length, so 10 repeats become 5 and 3. The 2 that fall in
    // the gap are dropped, not spread over the rest.
    EXPECT_EQ(road.VertexCount(), FlatProfile(2).VertexCount() * (5 + 3));

    PathMeshBuilder path;
    path.segmentCount = 10;
    path.skipRanges = {{0.5, 0.7}};
    MeshData strip;
    ASSERT_TRUE(path.Build(spline, strip));
    // Ten segments divide the same way, with two triangles each: 16 in total.
    EXPECT_EQ(strip.TriangleCount(), 2u * (5 + 3));
}

}  // namespace
}  // namespace Engine
