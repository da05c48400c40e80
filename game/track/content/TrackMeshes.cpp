#include "game/track/content/TrackMeshes.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include <glm/geometric.hpp>

namespace GamePlay::Track::Content {
namespace {

using Engine::MeshData;

constexpr int ROUND_SEGMENTS = 16;
constexpr float TWO_PI = 6.2831853f;

// A flat quad a-b-c-d (counter-clockwise seen from where `normal` points).
void AddQuad(MeshData& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    const glm::vec3 normal = glm::normalize(glm::cross(b - a, c - a));
    const auto base = static_cast<uint32_t>(mesh.positions.size());
    for (const glm::vec3& p : {a, b, c, d}) {
        mesh.positions.push_back(p);
        mesh.normals.push_back(normal);
        mesh.uvs.emplace_back(p.x, p.z);
    }
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void AddTriangle(MeshData& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    const glm::vec3 normal = glm::normalize(glm::cross(b - a, c - a));
    const auto base = static_cast<uint32_t>(mesh.positions.size());
    for (const glm::vec3& p : {a, b, c}) {
        mesh.positions.push_back(p);
        mesh.normals.push_back(normal);
        mesh.uvs.emplace_back(p.x, p.z);
    }
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2});
}

}  // namespace

MeshData TrackMeshes::Sweep(const std::vector<glm::vec2>& outline, bool closed, int slices) {
    MeshData mesh;
    const size_t edges = closed ? outline.size() : outline.size() - 1;
    for (size_t e = 0; e < edges; ++e) {
        const glm::vec2 a = outline[e], b = outline[(e + 1) % outline.size()];
        for (int s = 0; s < slices; ++s) {
            const float z0 = static_cast<float>(s) / slices, z1 = static_cast<float>(s + 1) / slices;
            // Outline runs left to right over the top, so the faces point out of the shape.
            AddQuad(mesh, {a.x, a.y, z0}, {a.x, a.y, z1}, {b.x, b.y, z1}, {b.x, b.y, z0});
        }
    }
    return mesh;
}

MeshData TrackMeshes::RoadProfile(int slices) {
    return Sweep({{-0.5f, -0.8f}, {-0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, -0.8f}}, true, slices);
}

MeshData TrackMeshes::WallProfile(int slices) {
    return Sweep({{-0.3f, 0.0f}, {-0.3f, 1.0f}, {0.3f, 1.0f}, {0.3f, 0.0f}}, true, slices);
}

MeshData TrackMeshes::SlabProfile(int slices) {
    return Sweep({{-0.5f, -1.0f}, {-0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, -1.0f}}, true, slices);
}

MeshData TrackMeshes::OverlayProfile(int slices) {
    return Sweep({{-0.5f, 0.04f}, {0.5f, 0.04f}}, false, slices);
}

MeshData TrackMeshes::Box() {
    MeshData mesh;
    const float h = 0.5f;
    const glm::vec3 c[8] = {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h},
                            {-h, -h, h},  {h, -h, h},  {h, h, h},  {-h, h, h}};
    AddQuad(mesh, c[4], c[5], c[6], c[7]);  // +z
    AddQuad(mesh, c[1], c[0], c[3], c[2]);  // -z
    AddQuad(mesh, c[5], c[1], c[2], c[6]);  // +x
    AddQuad(mesh, c[0], c[4], c[7], c[3]);  // -x
    AddQuad(mesh, c[7], c[6], c[2], c[3]);  // +y
    AddQuad(mesh, c[0], c[1], c[5], c[4]);  // -y
    return mesh;
}

MeshData TrackMeshes::Wedge() {
    MeshData mesh;
    const glm::vec3 fl(-0.5f, 0, 0), fr(0.5f, 0, 0), bl(-0.5f, 0, 1), br(0.5f, 0, 1);
    const glm::vec3 tl(-0.5f, 1, 1), tr(0.5f, 1, 1);
    AddQuad(mesh, fl, tl, tr, fr);  // slope, facing up and back toward -z
    AddQuad(mesh, br, tr, tl, bl);  // back face, +z
    AddQuad(mesh, fl, fr, br, bl);  // bottom
    AddTriangle(mesh, fr, tr, br);  // +x side
    AddTriangle(mesh, fl, bl, tl);  // -x side
    return mesh;
}

MeshData TrackMeshes::Coin() {
    // Half a cross-section (radius, z) from the middle of the front face round the edge to the middle of
    // the back: a face sunk within a raised rim with a bevel.
    constexpr float FACE = 0.08f, RIM = 0.14f, INNER = 0.76f, BEVEL = 0.05f;
    // The faces shade as if faintly domed, tilting out to this many radians at their edge: the sun's
    // glint is then a spot that runs across a face as the coin turns, not a flash of the whole face.
    constexpr float DOME = 0.5f;
    const glm::vec2 profile[] = {{0, FACE}, {INNER, FACE},         {INNER + BEVEL, RIM}, {1, RIM},
                                 {1, -RIM}, {INNER + BEVEL, -RIM}, {INNER, -FACE},       {0, -FACE}};
    MeshData mesh;
    for (size_t k = 0; k + 1 < std::size(profile); ++k) {
        const glm::vec2 from = profile[k], to = profile[k + 1];
        // Outward in the cross-section; round the axis it turns with the ring, so the rims shade smoothly.
        const glm::vec2 out = glm::normalize(glm::vec2(from.y - to.y, to.x - from.x));
        const bool face = std::max(from.x, to.x) <= INNER;
        const auto normalAt = [&](glm::vec2 point) {
            const float tilt = DOME * point.x / INNER;
            return face ? glm::vec2(std::sin(tilt), std::cos(tilt) * out.y) : out;
        };
        const auto base = static_cast<uint32_t>(mesh.positions.size());
        for (int i = 0; i <= ROUND_SEGMENTS; ++i) {
            const float a = TWO_PI * static_cast<float>(i) / ROUND_SEGMENTS;
            const glm::vec2 round(std::cos(a), std::sin(a));
            for (const glm::vec2 point : {from, to}) {
                mesh.positions.emplace_back(round * point.x, point.y);
                const glm::vec2 normal = normalAt(point);
                mesh.normals.emplace_back(round * normal.x, normal.y);
                mesh.uvs.emplace_back(round * point.x);
            }
        }
        for (uint32_t i = 0; i < ROUND_SEGMENTS; ++i) {
            const uint32_t a = base + 2 * i;
            mesh.indices.insert(mesh.indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
        }
    }
    return mesh;
}

MeshData TrackMeshes::Cone() {
    MeshData mesh;
    const glm::vec3 tip(0, 1, 0), centre(0, 0, 0);
    for (int i = 0; i < ROUND_SEGMENTS; ++i) {
        const float a0 = TWO_PI * i / ROUND_SEGMENTS, a1 = TWO_PI * (i + 1) / ROUND_SEGMENTS;
        const glm::vec3 p0(0.5f * std::cos(a0), 0, 0.5f * std::sin(a0)),
            p1(0.5f * std::cos(a1), 0, 0.5f * std::sin(a1));
        AddTriangle(mesh, p1, p0, tip);
        AddTriangle(mesh, centre, p0, p1);
    }
    return mesh;
}

}  // namespace GamePlay::Track::Content
