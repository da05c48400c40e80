/*
 * Builds the car's meshes from tapered prisms for the sloped parts, boxes for the plain ones and a
 * cylinder for the tyre. Prism turns a side profile into two caps and a ring of side faces, and
 * AddFace orients each face and adds its triangles. Each builder returns a new mesh by value.
 */
#include "game/cars/CarMeshes.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/mesh/Primitives.h"

namespace GamePlay::Cars {
namespace {

using Engine::MeshData;

// A convex face of a convex solid, turned to face away from the solid's `inside` point.
void AddFace(MeshData& mesh, std::vector<glm::vec3> polygon, glm::vec3 inside) {
    // The first three points set the normal for the whole face, so they must not lie on one line,
    // or the cross product is zero and cannot be normalized.
    glm::vec3 normal = glm::normalize(glm::cross(polygon[1] - polygon[0], polygon[2] - polygon[0]));
    if (glm::dot(normal, polygon[0] - inside) < 0) {
        // Reversing the order flips the winding along with the normal, so callers may pass the
        // points either way round.
        std::reverse(polygon.begin(), polygon.end());
        normal = -normal;
    }
    // Each face gets its own vertices, since a corner shared with its neighbours could hold only
    // one normal and the edges would shade smooth.
    const auto base = static_cast<uint32_t>(mesh.positions.size());
    for (const glm::vec3& p : polygon) {
        mesh.positions.push_back(p);
        mesh.normals.push_back(normal);
        mesh.uvs.emplace_back(p.z * 0.25f + 0.5f, p.y);
    }
    // A fan from the first point, right for convex polygons: 6 points give 4 triangles.
    for (uint32_t i = 1; i + 1 < polygon.size(); ++i) {
        mesh.indices.insert(mesh.indices.end(), {base, base + i, base + i + 1});
    }
}

MeshData Box(glm::vec3 centre, glm::vec3 size) {
    MeshData box;
    box.Append(Engine::Primitives::Box(size), glm::translate(glm::mat4(1), centre));
    return box;
}

}  // namespace

MeshData CarMeshes::Prism(const std::vector<glm::vec2>& profile, float halfWidth, float topHalfWidth) {
    float low = profile[0].y, high = profile[0].y;
    for (const glm::vec2& p : profile) {
        low = std::min(low, p.y);
        high = std::max(high, p.y);
    }
    auto widthAt = [&](float y) {
        const float t = high > low ? (y - low) / (high - low) : 0.0f;
        // Width is linear in height, which keeps both caps flat. In the lower body, with y from
        // 0.32 to 0.92, a point at 0.62 has t = 0.5 and a half width of 0.925.
        return halfWidth + (topHalfWidth - halfWidth) * t;
    };
    MeshData mesh;
    std::vector<glm::vec3> right, left;
    glm::vec3 inside(0);
    for (const glm::vec2& p : profile) {
        right.emplace_back(widthAt(p.y), p.y, p.x);
        left.emplace_back(-widthAt(p.y), p.y, p.x);
        // The average of a convex profile's points lies within it, so AddFace can tell outward
        // from inward.
        inside += glm::vec3(0, p.y, p.x) / static_cast<float>(profile.size());
    }
    AddFace(mesh, right, inside);
    AddFace(mesh, left, inside);
    const size_t n = profile.size();
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        AddFace(mesh, {right[i], left[i], left[j], right[j]}, inside);
    }
    return mesh;
}

MeshData CarMeshes::Body() {
    // Side view from the right: bumper line low, a long hood falling to the nose, a short boot.
    MeshData body = Prism(
        {{-2.05f, 0.32f}, {2.05f, 0.32f}, {2.08f, 0.62f}, {1.15f, 0.86f}, {-1.75f, 0.92f}, {-2.05f, 0.82f}},
        0.95f, 0.9f);
    body.Append(Prism({{-1.42f, 1.40f}, {0.22f, 1.40f}, {0.28f, 1.47f}, {-1.38f, 1.47f}}, 0.74f, 0.72f));
    return body;
}

MeshData CarMeshes::Glass() {
    return Prism({{-1.62f, 0.9f}, {0.98f, 0.88f}, {0.24f, 1.41f}, {-1.4f, 1.41f}}, 0.84f, 0.72f);
}

MeshData CarMeshes::Trim() {
    MeshData trim = Box({0, 0.36f, 2.06f}, {1.96f, 0.22f, 0.16f});
    trim.Append(Box({0, 0.36f, -2.06f}, {1.96f, 0.22f, 0.16f}));
    trim.Append(Box({0, 0.27f, 0}, {1.96f, 0.1f, 3.6f}));
    // Rear wing on two stalks.
    trim.Append(Box({0, 1.16f, -1.86f}, {1.86f, 0.07f, 0.42f}));
    for (float x : {-0.6f, 0.6f}) {
        // Each stalk spans y from 0.87 to 1.13 and so ends inside the wing, whose underside is at
        // 1.125.
        trim.Append(Box({x, 1.0f, -1.86f}, {0.08f, 0.26f, 0.18f}));
    }
    return trim;
}

MeshData CarMeshes::Headlights() {
    MeshData lights = Box({0.62f, 0.6f, 2.07f}, {0.42f, 0.14f, 0.08f});
    lights.Append(Box({-0.62f, 0.6f, 2.07f}, {0.42f, 0.14f, 0.08f}));
    return lights;
}

MeshData CarMeshes::TailLights() {
    MeshData lights = Box({0.62f, 0.7f, -2.07f}, {0.5f, 0.12f, 0.08f});
    lights.Append(Box({-0.62f, 0.7f, -2.07f}, {0.5f, 0.12f, 0.08f}));
    return lights;
}

MeshData CarMeshes::Wheel() {
    // Eight flats and a hub block: cheap, and the turning corners show that the wheel rolls.
    MeshData wheel = Engine::Primitives::Cylinder(0.42f, 0.34f, 8);
    // The hub is 0.38 wide against the tyre's 0.34, so it stands out 0.02 on each side.
    wheel.Append(Engine::Primitives::Box({0.38f, 0.16f, 0.5f}));
    return wheel;
}

}  // namespace GamePlay::Cars
