#include "engine/physics/TriangleMeshCache.h"

#include "engine/mesh/MeshData.h"
#include "engine/physics/SharedTriangleMesh.h"

#include <algorithm>
#include <cstring>

namespace Engine {

namespace {

uint64_t Mix(uint64_t hash, uint32_t word) {
    return (hash ^ word) * 0x100000001B3ull;
}

// Bit patterns, not values: two meshes share data only when Bullet would build the same tree from them.
uint64_t HashOf(const MeshData& mesh, bool smoothEdges) {
    uint64_t hash = 0xCBF29CE484222325ull ^ (smoothEdges ? 1u : 0u);
    for (const glm::vec3& p : mesh.positions) {
        for (int axis = 0; axis < 3; ++axis) {
            uint32_t bits = 0;
            std::memcpy(&bits, &p[axis], sizeof(bits));
            hash = Mix(hash, bits);
        }
    }
    for (const uint32_t index : mesh.indices) {
        hash = Mix(hash, index);
    }
    return hash;
}

}  // namespace

TriangleMeshCache& TriangleMeshCache::Instance() {
    static TriangleMeshCache cache;
    return cache;
}

std::shared_ptr<SharedTriangleMesh> TriangleMeshCache::Get(const MeshData& mesh, bool smoothEdges) {
    const uint64_t hash = HashOf(mesh, smoothEdges);
    auto [first, last] = meshes_.equal_range(hash);
    for (auto it = first; it != last; ++it) {
        if (std::shared_ptr<SharedTriangleMesh> known = it->second.lock();
            known && known->Matches(mesh, smoothEdges)) {
            return known;
        }
    }
    // Not make_shared: the mesh's memory must go with its last body, not with the last weak reference.
    std::shared_ptr<SharedTriangleMesh> built(new SharedTriangleMesh(mesh, smoothEdges));
    meshes_.emplace(hash, built);
    if (meshes_.size() >= sweepAt_) {
        ForgetReleased();
    }
    return built;
}

void TriangleMeshCache::ForgetReleased() {
    std::erase_if(meshes_, [](const auto& entry) { return entry.second.expired(); });
    sweepAt_ = std::max<size_t>(64, 2 * meshes_.size());
}

size_t TriangleMeshCache::LiveCount() const {
    size_t live = 0;
    for (const auto& [hash, mesh] : meshes_) {
        live += mesh.expired() ? 0 : 1;
    }
    return live;
}

}  // namespace Engine
