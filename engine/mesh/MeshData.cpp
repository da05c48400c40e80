/*
 * Merges triangle meshes, averages their normals, measures their bounds and checks their
 * consistency. The optional normals and uvs run parallel to positions, so Append pads them with
 * zeros before and after copying to keep entry i describing vertex i. Indices refer to positions
 * by number, and Append shifts them past the vertices already there. RecalculateNormals skips
 * triangles it cannot look up, while Validate reports the first fault it meets as text.
 */
#include "engine/mesh/MeshData.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/vec4.hpp>

namespace Engine {
namespace {

// A vector too short to have a direction gives zero instead of a division by nearly nothing, so a
// vertex with only degenerate triangles ends up with a zero normal.
glm::vec3 SafeNormalize(const glm::vec3& v) {
    const float length = glm::length(v);
    return length > 1e-12f ? v / length : glm::vec3(0.0f);
}

// The cofactor matrix turns normals like the inverse transpose but stays defined for singular
// transforms; the determinant's sign keeps mirrored normals pointing out.
glm::mat3 NormalMatrix(const glm::mat3& m) {
    // A scale of (2, 1, 1) gives the diagonal (1, 2, 2): the inverse transpose (0.5, 1, 1) times
    // the determinant 2. The result is not unit length, so Append normalises afterwards.
    glm::mat3 cofactor(glm::cross(m[1], m[2]), glm::cross(m[2], m[0]), glm::cross(m[0], m[1]));
    return glm::determinant(m) < 0.0f ? -cofactor : cofactor;
}

template <typename T>
void PadChannel(std::vector<T>& channel, bool wanted, size_t count) {
    if (wanted && channel.size() < count) {
        channel.resize(count, T(0.0f));
    }
}

// Room for `extra` more, growing geometrically so that many appends stay linear.
template <class T>
void ReserveMore(std::vector<T>& channel, size_t extra) {
    const size_t needed = channel.size() + extra;
    if (needed > channel.capacity()) {
        // With 90 entries, capacity 100 and 20 more to come, 110 are needed and 200 are reserved.
        channel.reserve(std::max(needed, 2 * channel.capacity()));
    }
}

bool IsFinite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

void MeshData::Clear() {
    positions.clear();
    normals.clear();
    uvs.clear();
    indices.clear();
}

MeshBounds MeshData::GetBounds() const {
    MeshBounds bounds;
    for (const glm::vec3& p : positions) {
        bounds.Extend(p);
    }
    return bounds;
}

void MeshData::Append(const MeshData& other, const glm::mat4& transform) {
    // Taken before anything is appended: it is both the number of old vertices to pad and the
    // offset for the new indices.
    const size_t base = positions.size();
    const bool wantNormals = !normals.empty() || !other.normals.empty();
    const bool wantUvs = !uvs.empty() || !other.uvs.empty();
    PadChannel(normals, wantNormals, base);
    PadChannel(uvs, wantUvs, base);

    ReserveMore(positions, other.positions.size());
    ReserveMore(normals, other.normals.size());
    ReserveMore(indices, other.indices.size());
    const glm::mat3 linear(transform);
    for (const glm::vec3& p : other.positions) {
        positions.push_back(glm::vec3(transform * glm::vec4(p, 1.0f)));
    }
    const glm::mat3 normalMatrix = NormalMatrix(linear);
    for (const glm::vec3& n : other.normals) {
        normals.push_back(SafeNormalize(normalMatrix * n));
    }
    uvs.insert(uvs.end(), other.uvs.begin(), other.uvs.end());
    // Covers the case where other lacks a channel this mesh has.
    PadChannel(normals, wantNormals, positions.size());
    PadChannel(uvs, wantUvs, positions.size());

    const bool mirrored = glm::determinant(linear) < 0.0f;
    const size_t triangles = other.indices.size() / 3;
    for (size_t t = 0; t < triangles; ++t) {
        const uint32_t* tri = &other.indices[t * 3];
        const auto offset = static_cast<uint32_t>(base);
        indices.push_back(tri[0] + offset);
        // With base 8 a mirrored triangle 0, 1, 2 becomes 8, 10, 9, which undoes the flip in
        // winding.
        indices.push_back((mirrored ? tri[2] : tri[1]) + offset);
        indices.push_back((mirrored ? tri[1] : tri[2]) + offset);
    }
}

void MeshData::RecalculateNormals() {
    // Sums start at zero, and a vertex no valid triangle uses keeps a zero normal.
    normals.assign(positions.size(), glm::vec3(0.0f));
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) {
            continue;
        }
        // The unnormalised cross product weights each face by its area.
        const glm::vec3 face = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    for (glm::vec3& n : normals) {
        n = SafeNormalize(n);
    }
}

// An empty mesh passes, and so can one without normals or uvs.
std::string MeshData::Validate() const {
    const size_t count = positions.size();
    if (!normals.empty() && normals.size() != count) {
        return std::to_string(normals.size()) + " normals for " + std::to_string(count) + " vertices";
    }
    if (!uvs.empty() && uvs.size() != count) {
        return std::to_string(uvs.size()) + " uvs for " + std::to_string(count) + " vertices";
    }
    if (indices.size() % 3 != 0) {
        return std::to_string(indices.size()) + " indices is not a whole number of triangles";
    }
    for (size_t i = 0; i < indices.size(); ++i) {
        if (indices[i] >= count) {
            return "index " + std::to_string(i) + " (value " + std::to_string(indices[i]) +
                   ") is out of range for " + std::to_string(count) + " vertices";
        }
    }
    for (size_t i = 0; i < count; ++i) {
        if (!IsFinite(positions[i])) {
            return "position " + std::to_string(i) + " is not a finite number";
        }
    }
    return {};
}

}  // namespace Engine
