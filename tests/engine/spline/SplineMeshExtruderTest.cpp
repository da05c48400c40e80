/*
 * Extrudes a flat road profile along straight and curved splines and checks the mesh that Build
 * returns. Most tests take a one-channel extruder from RoadExtruder, adjust its clip range, space
 * or channels, and then compare positions, UVs and normals with values worked out from the shape
 * of the spline. Vertex order matters throughout: FlatProfile writes rings of two vertices, left
 * then right, and the tests index the result on that basis. The rejection tests cover Build's
 * other outcome, where it returns false and puts a message in the optional error string.
 */
#include "engine/spline/SplineMeshExtruder.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <limits>

#include "SplineShapes.h"
#include "engine/spline/Spline.h"

namespace Engine {
namespace {

using Testing::Arc;
using Testing::FlatProfile;
using Testing::StraightSpline;

// Gives a profile of 5 rings, so 10 vertices and 24 indices per copy. The bad-index case
// overwrites index 4, so there must be at least one slice.
constexpr int SLICES = 4;

// The profile is one unit wide, so scale.x is the finished width at point size 1. Clip range and
// space keep their defaults until a test changes them.
SplineMeshExtruder RoadExtruder(glm::vec2 scale, int repeats) {
    SplineMeshExtruder extruder;
    extruder.channels.push_back({FlatProfile(SLICES), scale, repeats});
    return extruder;
}

// The expected box follows from the other fields: x reaches half of |scale.x| × pointSize to
// either side, and z runs from 40 × clipFrom to 40 × clipTo.
struct BoxCase {
    const char* name;
    glm::vec2 scale;
    float pointSize;
    double clipFrom, clipTo;
    int repeats;
    glm::vec3 min, max;
};

class StraightExtrusion : public ::testing::TestWithParam<BoxCase> {};

// A flat profile along a straight 40-long spline spans exactly width × clipped length.
TEST_P(StraightExtrusion, SpansTheScaledWidthAndClippedLength) {
    const BoxCase& c = GetParam();
    Spline spline = StraightSpline(40.0f, 5);
    // One size for all points keeps the width constant along the spline, so a plain box describes
    // the result.
    for (int i = 0; i < spline.PointCount(); ++i) {
        spline.SetPointSize(i, c.pointSize);
    }
    SplineMeshExtruder extruder = RoadExtruder(c.scale, c.repeats);
    extruder.clipFrom = c.clipFrom;
    extruder.clipTo = c.clipTo;
    MeshData mesh;
    ASSERT_TRUE(extruder.Build(spline, mesh));

    const MeshData profile = FlatProfile(SLICES);
    // Neighbouring copies do not share vertices: 3 repeats of 10 vertices make 30, although the
    // rings where they meet coincide.
    EXPECT_EQ(mesh.VertexCount(), profile.VertexCount() * c.repeats);
    EXPECT_EQ(mesh.indices.size(), profile.indices.size() * c.repeats);
    const MeshBounds bounds = mesh.GetBounds();
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(bounds.min[axis], c.min[axis], 1e-3f) << "axis " << axis;
        EXPECT_NEAR(bounds.max[axis], c.max[axis], 1e-3f) << "axis " << axis;
    }
    // Matters most for the mirrored case: a negative width swaps left and right, which would turn
    // the triangles over unless the winding is reversed with it.
    Testing::ExpectTrianglesFaceNormals(mesh);
}

// PointSizeDoubles reaches 10 × 2 / 2 = 10 to each side, and Clipped keeps z from 0.25 × 40 = 10
// to 0.75 × 40 = 30. Repeated still ends at 40, because the copies share the length instead of
// adding to it.
INSTANTIATE_TEST_SUITE_P(
    SplineMeshExtruder, StraightExtrusion,
    ::testing::Values(BoxCase{"Width10", {10, 1}, 1.0f, 0.0, 1.0, 1, {-5, 0, 0}, {5, 0, 40}},
                      BoxCase{"PointSizeDoubles", {10, 1}, 2.0f, 0.0, 1.0, 1, {-10, 0, 0}, {10, 0, 40}},
                      BoxCase{"Clipped", {10, 1}, 1.0f, 0.25, 0.75, 1, {-5, 0, 10}, {5, 0, 30}},
                      BoxCase{"Repeated", {4, 1}, 1.0f, 0.0, 1.0, 3, {-2, 0, 0}, {2, 0, 40}},
                      BoxCase{"Mirrored", {-10, 1}, 1.0f, 0.0, 1.0, 2, {-5, 0, 0}, {5, 0, 40}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SplineMeshExtruder, RepeatsMeetWithoutGapsAndContinueUvs) {
    const Spline spline = Arc{30.0f, 90.0, true}.MakeSpline(10);
    const SplineMeshExtruder extruder = RoadExtruder({8, 1}, 3);
    MeshData mesh;
    ASSERT_TRUE(extruder.Build(spline, mesh));
    const size_t perCopy = FlatProfile(SLICES).VertexCount();
    // Starts at 1 because each step looks back at the copy before it.
    for (size_t copy = 1; copy < 3; ++copy) {
        // The last ring of one copy and the first ring of the next.
        for (size_t side = 0; side < 2; ++side) {
            // With 10 vertices per copy, copy 1 compares vertices 8 and 9 with 10 and 11.
            const glm::vec3 end = mesh.positions[copy * perCopy - 2 + side];
            const glm::vec3 start = mesh.positions[copy * perCopy + side];
            EXPECT_LT(glm::distance(end, start), 1e-4f);
        }
        // The profile's v runs from 0 to 1, so copy 1 must start at 1, where copy 0 stopped, for
        // the texture to run on without a jump.
        EXPECT_FLOAT_EQ(mesh.uvs[copy * perCopy].y, static_cast<float>(copy));
    }
}

TEST(SplineMeshExtruder, BendsTheProfileAroundABend) {
    const Arc arc{30.0f, 90.0, true};
    const Spline spline = arc.MakeSpline(13);
    const SplineMeshExtruder extruder = RoadExtruder({8, 1}, 6);
    MeshData mesh;
    ASSERT_TRUE(extruder.Build(spline, mesh));
    // Each ring starts with its left vertex and a copy has an even number of vertices, so even
    // indices stay on the left through all six copies.
    for (size_t v = 0; v < mesh.VertexCount(); ++v) {
        // On a right bend the profile's left edge (-x) is the outer one.
        const bool left = v % 2 == 0;
        // Half the width of 8 lies on each side, which puts the edges at radius 34 and 26.
        EXPECT_NEAR(glm::distance(mesh.positions[v], arc.Centre()), arc.radius + (left ? 4.0f : -4.0f), 0.05f)
            << "vertex " << v;
        // The arc lies flat in the xz plane, so bending may turn the profile but must not tilt it.
        EXPECT_NEAR(mesh.normals[v].y, 1.0f, 1e-4f);
    }
    Testing::ExpectTrianglesFaceNormals(mesh);
}

TEST(SplineMeshExtruder, SpaceChoosesLocalOrWorldCoordinates) {
    Spline spline = StraightSpline(10.0f, 2);
    spline.SetTransform(glm::translate(glm::mat4(1.0f), glm::vec3(100, 5, 0)));
    SplineMeshExtruder extruder = RoadExtruder({2, 1}, 1);
    MeshData mesh;
    ASSERT_TRUE(extruder.Build(spline, mesh));
    // Space is still at its default here, so the spline's transform must not show in the mesh.
    EXPECT_NEAR(mesh.GetBounds().Center().x, 0.0f, 1e-4f);
    extruder.space = SplineSpace::World;
    // Reuses the filled mesh on purpose. If Build appended, the bounds would span both roads and
    // centre near x = 50 instead of 100.
    ASSERT_TRUE(extruder.Build(spline, mesh));
    EXPECT_NEAR(mesh.GetBounds().Center().x, 100.0f, 1e-4f);
    EXPECT_NEAR(mesh.GetBounds().Center().y, 5.0f, 1e-4f);
}

TEST(SplineMeshExtruder, ProfileWithoutNormalsGetsSmoothOnes) {
    SplineMeshExtruder extruder = RoadExtruder({4, 1}, 2);
    extruder.channels[0].profile.normals.clear();
    MeshData mesh;
    ASSERT_TRUE(extruder.Build(StraightSpline(20.0f, 3), mesh));
    // The loop below would pass without checking anything if no normals had been made.
    ASSERT_EQ(mesh.normals.size(), mesh.VertexCount());
    for (const glm::vec3& n : mesh.normals) {
        EXPECT_NEAR(n.y, 1.0f, 1e-4f);
    }
}

// One way to make Build fail, with the part of the error text that must appear. The spoil lambdas
// capture nothing, which is what lets them convert to a plain function pointer.
struct BadInput {
    const char* name;
    int pointCount;
    double clipFrom, clipTo;
    void (*spoil)(ExtrusionChannel&);
    const char* message;
};

class RejectedExtrusion : public ::testing::TestWithParam<BadInput> {};

TEST_P(RejectedExtrusion, NamesTheProblem) {
    const BadInput& c = GetParam();
    SplineMeshExtruder extruder = RoadExtruder({10, 1}, 1);
    // Only the second channel gets spoiled, so a message that names channel 1 proves that the
    // index is reported correctly.
    extruder.channels.push_back(extruder.channels[0]);
    c.spoil(extruder.channels[1]);
    extruder.clipFrom = c.clipFrom;
    extruder.clipTo = c.clipTo;
    // StraightSpline divides by pointCount - 1, which is zero for a single point, so short splines
    // are built from default points instead.
    const Spline spline = c.pointCount >= 2 ? StraightSpline(10.0f, c.pointCount)
                                            : Spline(std::vector<SplinePoint>(c.pointCount));
    MeshData mesh;
    std::string error;
    EXPECT_FALSE(extruder.Build(spline, mesh, &error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
}

// The profile has 10 vertices, so index value 99 is out of range, and 2147483647 copies would need
// more vertices than a 32-bit index can number. The last two cases leave the channels alone
// because the fault lies in the clip range or the spline.
INSTANTIATE_TEST_SUITE_P(
    SplineMeshExtruder, RejectedExtrusion,
    ::testing::Values(
        BadInput{"IndexOutOfRange", 2, 0.0, 1.0, [](ExtrusionChannel& ch) { ch.profile.indices[4] = 99; },
                 "channel 1: profile: index 4 (value 99) is out of range"},
        BadInput{"FlatInZ", 2, 0.0, 1.0,
                 [](ExtrusionChannel& ch) {
                     for (glm::vec3& p : ch.profile.positions)
                         p.z = 0.0f;
                 },
                 "channel 1: profile has no length along z"},
        BadInput{"NoRepeats", 2, 0.0, 1.0, [](ExtrusionChannel& ch) { ch.repeatCount = 0; },
                 "channel 1: repeat count 0 is below 1"},
        BadInput{"RepeatsPastTheVertexLimit", 2, 0.0, 1.0,
                 [](ExtrusionChannel& ch) { ch.repeatCount = std::numeric_limits<int>::max(); },
                 "channel 1: 2147483647 repeats would make"},
        BadInput{"ReversedClip", 2, 0.7, 0.2, [](ExtrusionChannel&) {}, "clip range"},
        BadInput{"OnePointSpline", 1, 0.0, 1.0, [](ExtrusionChannel&) {}, "spline has 1 points"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SplineMeshExtruder, KeepsGoodChannelsBesideABadOne) {
    SplineMeshExtruder extruder = RoadExtruder({10, 1}, 2);
    // The copy has to be taken before channel 0 is spoiled, or both channels would be bad.
    extruder.channels.push_back(extruder.channels[0]);
    extruder.channels[0].repeatCount = -1;
    MeshData mesh;
    std::string error;
    // False means that something was left out, not that the mesh is empty: the good channel still
    // delivers its 2 × 10 vertices.
    EXPECT_FALSE(extruder.Build(StraightSpline(10.0f, 2), mesh, &error));
    EXPECT_EQ(mesh.VertexCount(), FlatProfile(SLICES).VertexCount() * 2);
    EXPECT_NE(error.find("channel 0"), std::string::npos);
}

}  // namespace
}  // namespace Engine
