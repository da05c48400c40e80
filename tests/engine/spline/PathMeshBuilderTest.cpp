/*
 * Checks the strip meshes built along a spline: where their edges lie, how many segments they get,
 * which way they face and how bad settings are refused. Most tests are tables of settings with
 * expected results, run on straight splines along +z so that bounds can be worked out by hand. An
 * arc covers the curved case, and an upright strip covers walls.
 */
#include "engine/spline/PathMeshBuilder.h"

#include <gtest/gtest.h>

#include "SplineShapes.h"
#include "engine/spline/Spline.h"

namespace Engine {
namespace {

using Testing::Arc;
using Testing::StraightSpline;

// The settings come first, then the bounds they must give. Clip values are fractions of the
// spline's length, and x is the sideways direction, with positive offsets to the right.
struct StripCase {
    const char* name;
    float width, offset;
    bool useSize;
    double clipFrom, clipTo;
    float minX, maxX, minZ, maxZ;
};

class StraightStrip : public ::testing::TestWithParam<StripCase> {};

// The spline is 30 long along +z with every point of size 2.
TEST_P(StraightStrip, CoversWidthOffsetAndClipRange) {
    const StripCase& c = GetParam();
    Spline spline = StraightSpline(30.0f, 4);
    for (int i = 0; i < spline.PointCount(); ++i) {
        // The size is set in each case, not just the scaled one, so the cases with useSize off
        // also show that it is ignored there.
        spline.SetPointSize(i, 2.0f);
    }
    PathMeshBuilder path;
    path.width = c.width;
    path.offset = c.offset;
    path.useSize = c.useSize;
    path.clipFrom = c.clipFrom;
    path.clipTo = c.clipTo;
    MeshData mesh;
    ASSERT_TRUE(path.Build(spline, mesh));
    const MeshBounds bounds = mesh.GetBounds();
    EXPECT_NEAR(bounds.min.x, c.minX, 1e-4f);
    EXPECT_NEAR(bounds.max.x, c.maxX, 1e-4f);
    EXPECT_NEAR(bounds.min.z, c.minZ, 1e-3f);
    EXPECT_NEAR(bounds.max.z, c.maxZ, 1e-3f);
    // Compared exactly, as a flat strip on a level spline must have no height at all.
    EXPECT_EQ(bounds.Size().y, 0.0f);
    Testing::ExpectTrianglesFaceNormals(mesh);
}

// ScaledBySize doubles both width and offset: the centre moves from 3 to 6 and the half width
// grows from 2 to 4, giving 2 to 10. Clipped keeps 0.5 to 0.9 of 30, which is 15 to 27.
INSTANTIATE_TEST_SUITE_P(PathMeshBuilder, StraightStrip,
                         ::testing::Values(StripCase{"Plain", 4, 0, false, 0, 1, -2, 2, 0, 30},
                                           StripCase{"OffsetRight", 4, 3, false, 0, 1, 1, 5, 0, 30},
                                           StripCase{"OffsetLeft", 4, -3, false, 0, 1, -5, -1, 0, 30},
                                           StripCase{"ScaledBySize", 4, 3, true, 0, 1, 2, 10, 0, 30},
                                           StripCase{"Clipped", 4, 0, false, 0.5, 0.9, -2, 2, 15, 27}),
                         [](const auto& info) { return std::string(info.param.name); });

// A segmentCount of 0 hands the choice to segmentsPerUnit, which is multiplied by the clipped
// length.
struct SegmentCase {
    const char* name;
    int segmentCount;
    float segmentsPerUnit;
    double clipTo;
    bool doubleSided;
    size_t vertices, triangles;
};

class StripSegments : public ::testing::TestWithParam<SegmentCase> {};

TEST_P(StripSegments, CountsRingsAndTriangles) {
    const SegmentCase& c = GetParam();
    PathMeshBuilder path;
    path.segmentCount = c.segmentCount;
    path.segmentsPerUnit = c.segmentsPerUnit;
    path.clipTo = c.clipTo;
    path.doubleSided = c.doubleSided;
    MeshData mesh;
    ASSERT_TRUE(path.Build(StraightSpline(30.0f, 4), mesh));
    EXPECT_EQ(mesh.VertexCount(), c.vertices);
    EXPECT_EQ(mesh.TriangleCount(), c.triangles);
    EXPECT_EQ(mesh.Validate(), "");
    Testing::ExpectTrianglesFaceNormals(mesh);
}

// A strip of n segments has n + 1 rings of two vertices and 2n triangles. Five segments give 12
// and 10; 30 units at 0.5 give 15 segments, so 32 and 30. Half that length gives 7.5, which counts
// as 8, and 0.03 is raised to 1. Double sided has its own vertices for the underside, so both
// counts double.
INSTANTIATE_TEST_SUITE_P(PathMeshBuilder, StripSegments,
                         ::testing::Values(SegmentCase{"Fixed", 5, 1.0f, 1.0, false, 12, 10},
                                           SegmentCase{"PerUnit", 0, 0.5f, 1.0, false, 32, 30},
                                           SegmentCase{"PerUnitOfClippedLength", 0, 0.5f, 0.5, false, 18, 16},
                                           SegmentCase{"AtLeastOne", 0, 0.001f, 1.0, false, 4, 2},
                                           SegmentCase{"DoubleSided", 5, 1.0f, 1.0, true, 24, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PathMeshBuilder, DoubleSidedUndersideFacesDown) {
    PathMeshBuilder path;
    path.segmentCount = 2;
    path.doubleSided = true;
    MeshData mesh;
    ASSERT_TRUE(path.Build(StraightSpline(10.0f, 2), mesh));
    // The underside's vertices follow those of the top, so the second half must point down: with
    // two segments these are indices 6 to 11 of 12.
    for (size_t v = mesh.VertexCount() / 2; v < mesh.VertexCount(); ++v) {
        EXPECT_FLOAT_EQ(mesh.normals[v].y, -1.0f);
    }
}

TEST(PathMeshBuilder, EdgesKeepHalfTheWidthFromACurvedCentre) {
    const Arc arc{40.0f, 120.0, false};
    PathMeshBuilder path;
    path.width = 21.5f;
    path.segmentsPerUnit = 0.5f;
    MeshData mesh;
    ASSERT_TRUE(path.Build(arc.MakeSpline(33), mesh));
    for (size_t v = 0; v < mesh.VertexCount(); ++v) {
        // On a left bend the right edge is the outer one.
        const float side = v % 2 == 1 ? 1.0f : -1.0f;
        // Vertices alternate left, right along the strip. Half of 21.5 is 10.75, so with a radius
        // of 40 the edges must lie 50.75 and 29.25 from the centre, within the tolerance for a
        // spline that approximates an arc.
        EXPECT_NEAR(glm::distance(mesh.positions[v], arc.Centre()), arc.radius + side * 10.75f, 0.05f);
    }
    // The second texture coordinate runs in units of length along the spline, so it ends at the
    // arc's length and not at 1.
    EXPECT_NEAR(mesh.uvs.back().y, arc.Length(), 0.05);
}

struct BadPath {
    const char* name;
    int pointCount;
    double clipFrom, clipTo;
    int segmentCount;
    float segmentsPerUnit;
    const char* message;
};

class RejectedPath : public ::testing::TestWithParam<BadPath> {};

TEST_P(RejectedPath, NamesTheProblemAndLeavesNoMesh) {
    const BadPath& c = GetParam();
    // The straight helper is used from two points up; below that the spline is made from default
    // points, which lets the table ask for none.
    const Spline spline = c.pointCount >= 2 ? StraightSpline(10.0f, c.pointCount)
                                            : Spline(std::vector<SplinePoint>(c.pointCount));
    PathMeshBuilder path;
    path.clipFrom = c.clipFrom;
    path.clipTo = c.clipTo;
    path.segmentCount = c.segmentCount;
    path.segmentsPerUnit = c.segmentsPerUnit;
    MeshData mesh;
    // Stale content from an earlier build. A failed Build must clear it, or a caller could go on
    // using the old mesh.
    mesh.positions.resize(3);
    std::string error;
    EXPECT_FALSE(path.Build(spline, mesh, &error));
    EXPECT_TRUE(mesh.Empty());
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
}

// Only part of each message is matched, so the wording around it may change. NoSegments sets both
// the fixed count and the density to 0, leaving nothing to derive a count from.
INSTANTIATE_TEST_SUITE_P(PathMeshBuilder, RejectedPath,
                         ::testing::Values(BadPath{"NoPoints", 0, 0, 1, 4, 1, "spline has 0 points"},
                                           BadPath{"EmptyClip", 3, 0.4, 0.4, 4, 1, "clip range"},
                                           BadPath{"ClipBeyondEnd", 3, 0.5, 1.5, 4, 1, "clip range"},
                                           BadPath{"NoSegments", 3, 0, 1, 0, 0, "give no segments"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A wall collider: the strip stands up from the offset line, as high as its width, facing left.
TEST(PathMeshBuilder, UprightStripStandsAtTheOffset) {
    const Spline spline = StraightSpline(30.0f, 4);
    PathMeshBuilder path;
    path.width = 2.5f;
    path.offset = -9.0f;
    path.upright = true;
    MeshData mesh;
    ASSERT_TRUE(path.Build(spline, mesh));
    const MeshBounds bounds = mesh.GetBounds();
    // Both x bounds sit on the offset line because the width has become the height. A flat strip
    // with these settings would reach from -10.25 to -7.75 instead.
    EXPECT_NEAR(bounds.min.x, -9.0f, 1e-4f);
    EXPECT_NEAR(bounds.max.x, -9.0f, 1e-4f);
    EXPECT_NEAR(bounds.min.y, 0.0f, 1e-4f);
    EXPECT_NEAR(bounds.max.y, 2.5f, 1e-4f);
    EXPECT_NEAR(bounds.max.z, 30.0f, 1e-3f);
    EXPECT_NEAR(mesh.normals.front().x, -1.0f, 1e-4f);
    Testing::ExpectTrianglesFaceNormals(mesh);
}

}  // namespace
}  // namespace Engine
