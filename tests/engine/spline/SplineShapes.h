#pragma once

#include <cmath>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/mesh/MeshData.h"
#include "engine/spline/Spline.h"

namespace Engine::Testing {

constexpr double PI = 3.14159265358979323846;

/// Points evenly spaced from the origin along +z.
inline Spline StraightSpline(float length, int pointCount, SplineType type = SplineType::CatmullRom) {
    std::vector<SplinePoint> points;
    for (int i = 0; i < pointCount; ++i) {
        points.push_back({glm::vec3(0.0f, 0.0f, length * i / (pointCount - 1))});
    }
    return Spline(std::move(points), type);
}

/// A flat circular arc that starts at the origin heading +z and bends right (towards +x) or left.
struct Arc {
    float radius = 50.0f;
    double degrees = 90.0;
    bool bendsRight = true;

    glm::vec3 Centre() const { return glm::vec3(bendsRight ? radius : -radius, 0.0f, 0.0f); }
    glm::vec3 PointAt(double fraction) const {
        const double a = degrees * PI / 180.0 * fraction;
        const float side = bendsRight ? 1.0f : -1.0f;
        return glm::vec3(side * radius * static_cast<float>(1.0 - std::cos(a)), 0.0f,
                         radius * static_cast<float>(std::sin(a)));
    }
    double Length() const { return radius * degrees * PI / 180.0; }
    Spline MakeSpline(int pointCount) const {
        std::vector<SplinePoint> points;
        for (int i = 0; i < pointCount; ++i) {
            points.push_back({PointAt(static_cast<double>(i) / (pointCount - 1))});
        }
        return Spline(std::move(points));
    }
};

/// A road profile one unit wide (x -0.5..0.5), flat at y = 0, one unit long in `slices` steps.
inline MeshData FlatProfile(int slices) {
    MeshData mesh;
    for (int s = 0; s <= slices; ++s) {
        const float z = static_cast<float>(s) / slices;
        for (float x : {-0.5f, 0.5f}) {
            mesh.positions.emplace_back(x, 0.0f, z);
            mesh.normals.emplace_back(0.0f, 1.0f, 0.0f);
            mesh.uvs.emplace_back(x + 0.5f, z);
        }
    }
    for (uint32_t s = 0; s < static_cast<uint32_t>(slices); ++s) {
        const uint32_t l = 2 * s;
        mesh.indices.insert(mesh.indices.end(), {l, l + 2, l + 1, l + 1, l + 2, l + 3});
    }
    return mesh;
}

/// Every triangle's winding agrees with the normals of its corners.
inline void ExpectTrianglesFaceNormals(const MeshData& mesh) {
    ASSERT_EQ(mesh.normals.size(), mesh.positions.size());
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        const glm::vec3 face =
            glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
        EXPECT_GT(glm::dot(face, mesh.normals[a]), 0.0f) << "triangle " << i / 3;
    }
}

}  // namespace Engine::Testing
