/*
 * Builds simple solids out of flat four-cornered patches. Every shape goes through AddQuad, which
 * gives each patch its own four vertices, so neighbouring patches share no normals or uvs and
 * edges stay hard. Triangular parts are quads with one corner repeated, which leaves one of the
 * two triangles with no area. Round shapes step around the circle in segments, and a count of zero
 * gives an empty mesh.
 */
#include "engine/mesh/Primitives.h"

#include <cmath>

namespace Engine {
namespace {

constexpr float kTau = 6.28318530718f;

// The corners must run counter-clockwise seen from the side normal points to: the triangles are a,
// b, c and a, c, d, and normal is stored as given, not checked against them.
void AddQuad(MeshData& m, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
             const glm::vec3& normal) {
    const auto base = static_cast<uint32_t>(m.positions.size());
    m.positions.insert(m.positions.end(), {a, b, c, d});
    m.normals.insert(m.normals.end(), {normal, normal, normal, normal});
    m.uvs.insert(m.uvs.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace

MeshData Primitives::Box(const glm::vec3& size) {
    MeshData m;
    const glm::vec3 h = size * 0.5f;
    // Each face listed counter-clockwise seen from outside.
    AddQuad(m, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}, {h.x, -h.y, h.z}, {1, 0, 0});
    AddQuad(m, {-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, h.y, -h.z}, {-h.x, -h.y, -h.z}, {-1, 0, 0});
    AddQuad(m, {-h.x, h.y, -h.z}, {-h.x, h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, -h.z}, {0, 1, 0});
    AddQuad(m, {-h.x, -h.y, h.z}, {-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {0, -1, 0});
    AddQuad(m, {h.x, -h.y, h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, -h.y, h.z}, {0, 0, 1});
    AddQuad(m, {-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, -h.y, -h.z}, {0, 0, -1});
    return m;
}

MeshData Primitives::Quad(const glm::vec2& size) {
    MeshData m;
    const glm::vec2 h = size * 0.5f;
    // The first edge runs along +z and the second along +x, so u grows with z and v with x.
    AddQuad(m, {-h.x, 0, -h.y}, {-h.x, 0, h.y}, {h.x, 0, h.y}, {h.x, 0, -h.y}, {0, 1, 0});
    return m;
}

MeshData Primitives::Cylinder(float radius, float width, int segments) {
    MeshData m;
    const float hx = width * 0.5f;
    for (int i = 0; i < segments; ++i) {
        const float a0 = kTau * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 = kTau * static_cast<float>(i + 1) / static_cast<float>(segments);
        const glm::vec3 n0(0, std::cos(a0), std::sin(a0));
        const glm::vec3 n1(0, std::cos(a1), std::sin(a1));
        // One normal for the whole side patch, halfway between its edges, gives flat facets. Three
        // segments are the fewest that enclose a volume.
        const glm::vec3 mid = glm::normalize(n0 + n1);
        AddQuad(m, glm::vec3(-hx, 0, 0) + n0 * radius, glm::vec3(-hx, 0, 0) + n1 * radius,
                glm::vec3(hx, 0, 0) + n1 * radius, glm::vec3(hx, 0, 0) + n0 * radius, mid);
        // Caps as fans folded into quads with a repeated centre.
        AddQuad(m, {hx, 0, 0}, glm::vec3(hx, 0, 0) + n0 * radius, glm::vec3(hx, 0, 0) + n1 * radius,
                {hx, 0, 0}, {1, 0, 0});
        AddQuad(m, {-hx, 0, 0}, glm::vec3(-hx, 0, 0) + n1 * radius, glm::vec3(-hx, 0, 0) + n0 * radius,
                {-hx, 0, 0}, {-1, 0, 0});
    }
    return m;
}

MeshData Primitives::Sphere(float radius, int rings, int segments) {
    MeshData m;
    auto point = [&](int ring, int segment) {
        // Rings run from the +y pole down to -y: of 8 rings, ring 4 lies at a quarter turn, on the
        // equator.
        const float theta = kTau * 0.5f * static_cast<float>(ring) / static_cast<float>(rings);
        const float phi = kTau * static_cast<float>(segment) / static_cast<float>(segments);
        return glm::vec3(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
    };
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const glm::vec3 a = point(r, s), b = point(r + 1, s), c = point(r + 1, s + 1),
                            d = point(r, s + 1);
            AddQuad(m, a * radius, d * radius, c * radius, b * radius, glm::normalize(a + b + c + d));
        }
    }
    // No vertices are shared between quads, so each normal averages only the triangles of its own
    // quad.
    m.RecalculateNormals();
    return m;
}

MeshData Primitives::Cone(float radius, float height, int segments) {
    MeshData m;
    const glm::vec3 tip(0, height, 0);
    for (int i = 0; i < segments; ++i) {
        const float a0 = kTau * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 = kTau * static_cast<float>(i + 1) / static_cast<float>(segments);
        const glm::vec3 p0(std::cos(a0) * radius, 0, std::sin(a0) * radius);
        const glm::vec3 p1(std::cos(a1) * radius, 0, std::sin(a1) * radius);
        const glm::vec3 side = glm::normalize(glm::cross(p1 - p0, tip - p0));
        // side points into the cone, hence the minus sign; the repeated tip leaves p0, tip, p1 as
        // the one triangle with area.
        AddQuad(m, p0, tip, tip, p1, -side);
        AddQuad(m, {0, 0, 0}, p0, p1, {0, 0, 0}, {0, -1, 0});
    }
    return m;
}

}  // namespace Engine
