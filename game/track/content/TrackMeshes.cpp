#include "game/track/content/TrackMeshes.h"

#include <cmath>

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
    MeshData mesh;
    const float half = 0.125f;
    for (int i = 0; i < ROUND_SEGMENTS; ++i) {
        const float a0 = TWO_PI * i / ROUND_SEGMENTS, a1 = TWO_PI * (i + 1) / ROUND_SEGMENTS;
        const glm::vec3 p0(std::cos(a0), std::sin(a0), 0), p1(std::cos(a1), std::sin(a1), 0);
        const glm::vec3 front(0, 0, half), back(0, 0, -half);
        AddTriangle(mesh, front, p0 + front, p1 + front);
        AddTriangle(mesh, back, p1 + back, p0 + back);
        AddQuad(mesh, p0 + back, p1 + back, p1 + front, p0 + front);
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
