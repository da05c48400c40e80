/*
 * Checks the mesh container: joining meshes under a transform, bounds, normals computed from the
 * winding, and the messages of Validate. Nearly all tests start from one small upward triangle
 * whose winding and normals agree, so a test can tell whether an operation kept the two in step.
 * Validate returns an empty string for a sound mesh, and the append tests use it to check that
 * channels and indices still fit together.
 */
#include "engine/mesh/MeshData.h"

#include <cmath>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace Engine {
namespace {

// One triangle in the xz plane, facing +y.
MeshData UpTriangle() {
    // The winding gives the facing: the edges (0,0,1) and (1,0,0) have the cross product (0,1,0),
    // the same as the stored normals.
    MeshData mesh;
    mesh.positions = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
    mesh.normals = {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}};
    mesh.uvs = {{0, 0}, {0, 1}, {1, 0}};
    mesh.indices = {0, 1, 2};
    return mesh;
}

// Works from the index order alone and ignores the stored normals, so it can be compared with
// them. The triangle must have an area, as normalising a zero cross product gives NaN.
glm::vec3 FaceNormal(const MeshData& mesh, size_t triangle) {
    const glm::vec3& a = mesh.positions[mesh.indices[triangle * 3]];
    const glm::vec3& b = mesh.positions[mesh.indices[triangle * 3 + 1]];
    const glm::vec3& c = mesh.positions[mesh.indices[triangle * 3 + 2]];
    return glm::normalize(glm::cross(b - a, c - a));
}

struct AppendCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    glm::mat4 transform;
    glm::vec3 firstPosition;
    glm::vec3 normal;
};

class AppendTransformed : public ::testing::TestWithParam<AppendCase> {};

TEST_P(AppendTransformed, MovesPositionsTurnsNormalsAndKeepsFacesOutward) {
    const AppendCase& c = GetParam();
    MeshData mesh = UpTriangle();
    mesh.Append(UpTriangle(), c.transform);
    ASSERT_EQ(mesh.VertexCount(), 6u);
    ASSERT_EQ(mesh.Validate(), "");
    for (int axis = 0; axis < 3; ++axis) {
        // Vertices 0 to 2 are the original triangle, so index 3 is the first vertex of the
        // appended copy.
        EXPECT_NEAR(mesh.positions[3][axis], c.firstPosition[axis], 1e-5f);
        EXPECT_NEAR(mesh.normals[3][axis], c.normal[axis], 1e-5f);
    }
    // Mirroring x turns the second edge into (-1,0,0) and the face to -y unless Append also
    // reverses the triangle's winding. Without that the copy would vanish under back-face culling.
    EXPECT_GT(glm::dot(FaceNormal(mesh, 1), mesh.normals[3]), 0.99f);
    EXPECT_EQ(mesh.uvs[4], glm::vec2(0, 1));
}

const glm::mat4 IDENTITY(1.0f);

// Squashed and Flattened test the normals: scaling y by 0.5 must not shorten them, and scaling y
// by 0 leaves a matrix without an inverse, so the usual inverse transpose cannot be used as it is.
// The rotation by 90 degrees about z takes +y to -x.
INSTANTIATE_TEST_SUITE_P(
    MeshData, AppendTransformed,
    ::testing::Values(
        AppendCase{"Moved", glm::translate(IDENTITY, glm::vec3(5, 1, 0)), {5, 1, 0}, {0, 1, 0}},
        AppendCase{"TippedOver",
                   glm::rotate(IDENTITY, glm::radians(90.0f), glm::vec3(0, 0, 1)),
                   {0, 0, 0},
                   {-1, 0, 0}},
        AppendCase{"Squashed", glm::scale(IDENTITY, glm::vec3(4, 0.5f, 4)), {0, 0, 0}, {0, 1, 0}},
        AppendCase{"Mirrored", glm::scale(IDENTITY, glm::vec3(-1, 1, 1)), {0, 0, 0}, {0, 1, 0}},
        AppendCase{"Flattened", glm::scale(IDENTITY, glm::vec3(1, 0, 1)), {0, 0, 0}, {0, 1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MeshData, AppendFillsAChannelOnlyOneSideHas) {
    MeshData bare;
    bare.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    bare.indices = {0, 1, 2};
    // The first mesh has no normals or uvs and the second has both. The gap must be filled for the
    // three old vertices, giving 6 entries, or Validate would report a count that does not match.
    bare.Append(UpTriangle());
    EXPECT_EQ(bare.Validate(), "");
    EXPECT_EQ(bare.normals.size(), 6u);
    EXPECT_EQ(bare.uvs.size(), 6u);
    // The copy's index 0 becomes 3, moved up by the vertices already there.
    EXPECT_EQ(bare.indices[3], 3u);
}

TEST(MeshData, BoundsCoverAllPositions) {
    // A mesh without vertices has no meaningful corners, so callers check the empty flag before
    // using them.
    EXPECT_TRUE(MeshData{}.GetBounds().empty);
    MeshData mesh = UpTriangle();
    mesh.positions.push_back({-2, 3, 0.5f});
    // The added point sets min x and max y, while the triangle still sets max x and max z. The
    // size is therefore 1 - (-2) = 3, 3 - 0 = 3 and 1 - 0 = 1.
    const MeshBounds bounds = mesh.GetBounds();
    EXPECT_EQ(bounds.min, glm::vec3(-2, 0, 0));
    EXPECT_EQ(bounds.max, glm::vec3(1, 3, 1));
    EXPECT_EQ(bounds.Size(), glm::vec3(3, 3, 1));
}

TEST(MeshData, RecalculatedNormalsFollowTheWinding) {
    MeshData mesh = UpTriangle();
    mesh.normals.clear();
    mesh.RecalculateNormals();
    for (const glm::vec3& n : mesh.normals) {
        EXPECT_EQ(n, glm::vec3(0, 1, 0));
    }
}

struct BrokenCase {
    const char* name;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*spoil)(MeshData&);
    const char* message;
};

class BrokenMesh : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenMesh, ValidateNamesTheFault) {
    MeshData mesh = UpTriangle();
    GetParam().spoil(mesh);
    EXPECT_EQ(mesh.Validate(), GetParam().message);
}

// Each case spoils one thing in a valid mesh, so exactly one message can apply. Index 3 is the
// smallest bad value for 3 vertices, and a fourth index leaves a triangle unfinished.
INSTANTIATE_TEST_SUITE_P(
    MeshData, BrokenMesh,
    ::testing::Values(
        BrokenCase{"NormalsShort", [](MeshData& m) { m.normals.pop_back(); }, "2 normals for 3 vertices"},
        BrokenCase{"UvsLong", [](MeshData& m) { m.uvs.emplace_back(); }, "4 uvs for 3 vertices"},
        BrokenCase{"PartTriangle", [](MeshData& m) { m.indices.push_back(0); },
                   "4 indices is not a whole number of triangles"},
        BrokenCase{"IndexOutOfRange", [](MeshData& m) { m.indices[2] = 3; },
                   "index 2 (value 3) is out of range for 3 vertices"},
        BrokenCase{"NotANumber", [](MeshData& m) { m.positions[1].y = std::nanf(""); },
                   "position 1 is not a finite number"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Engine
