/*
 * Gives each filter a pointer to a reference-counted GPU copy, shared by meshes whose content
 * hashes alike. A lookup first compares the mesh pointer and version, and hashes the vertices and
 * indices just when one of them changed. A new hash then leads to joining an existing copy,
 * overwriting the filter's own, or uploading a fresh one. The user count ties these paths
 * together: when it falls to zero, the GPU mesh is released and its map entry erased.
 */
#include "engine/render/MeshCache.h"

#include <cstring>
#include <span>

#include <glm/geometric.hpp>

#include "engine/render/MeshUploader.h"
#include "engine/scene/MeshFilter.h"

namespace Engine {
namespace {

/// FNV-1a over 32-bit words, sizes included so that the channels cannot shift into each other.
class ContentHash {
public:
    template <class T>
    void Add(std::span<const T> values) {
        Word(static_cast<uint32_t>(values.size()));
        const auto* bytes = reinterpret_cast<const unsigned char*>(values.data());
        // Whole words only: a tail shorter than four bytes would not enter the hash.
        for (size_t at = 0; at + 4 <= values.size_bytes(); at += 4) {
            uint32_t word = 0;
            std::memcpy(&word, bytes + at, 4);
            Word(word);
        }
    }
    uint64_t Value() const { return hash_; }

private:
    void Word(uint32_t word) { hash_ = (hash_ ^ word) * 0x100000001b3ull; }
    uint64_t hash_ = 0xcbf29ce484222325ull;
};

uint64_t HashOf(const MeshData& mesh) {
    ContentHash hash;
    hash.Add(std::span(mesh.positions));
    hash.Add(std::span(mesh.normals));
    hash.Add(std::span(mesh.uvs));
    hash.Add(std::span(mesh.indices));
    return hash.Value();
}

}  // namespace

MeshCache::MeshCache(MeshUploader& uploader)
    : uploader_(uploader), filters_([this](Use& use) { Drop(use.gpu); }) {}

MeshCache::~MeshCache() {
    filters_.Clear();
}

const GpuMesh* MeshCache::Get(MeshFilter& filter) {
    bool created = false;
    Use& use = filters_.Get(filter, &created);
    const MeshData* mesh = filter.mesh.get();
    // Editing a mesh in place without raising the filter's version goes unnoticed here, and the
    // old copy keeps being drawn.
    if (created || use.source != mesh || use.version != filter.version) {
        use.source = mesh;
        use.version = filter.version;
        const bool empty = !mesh || mesh->Empty() || mesh->indices.empty();
        if (empty) {
            Drop(use.gpu);
            use.gpu = nullptr;
        } else if (const uint64_t content = HashOf(*mesh); !use.gpu || content != use.content) {
            use.gpu = Acquire(*mesh, content, use.gpu);
            use.content = content;
        }
    }
    return use.gpu;
}

GpuMesh* MeshCache::Acquire(const MeshData& mesh, uint64_t content, GpuMesh* previous) {
    if (auto found = meshes_.find(content); found != meshes_.end()) {
        Drop(previous);
        found->second.users++;
        return &found->second;
    }
    GpuMesh* gpu = nullptr;
    if (previous && previous->users == 1) {
        // The only user changed its mesh: its copy is replaced in place and keeps its buffers.
        auto node = meshes_.extract(previous->content);
        // The key can be changed only while the node is out of the map. The element itself does
        // not move, so `previous` and `gpu` are the same address.
        node.key() = content;
        gpu = &meshes_.insert(std::move(node)).position->second;
    } else {
        Drop(previous);
        // Elements of an unordered_map keep their address through rehashing, which lets each Use
        // hold a plain pointer.
        gpu = &meshes_.try_emplace(content).first->second;
        gpu->users = 1;
    }
    gpu->content = content;
    gpu->id = uploader_.Upload(mesh, gpu->id);
    gpu->indexCount = mesh.indices.size();
    const MeshBounds bounds = mesh.GetBounds();
    gpu->center = bounds.Center();
    // Half the box's diagonal: a 2 × 2 × 2 box gets a radius of about 1.73.
    gpu->radius = 0.5f * glm::length(bounds.Size());
    uploads_++;
    return gpu;
}

void MeshCache::Drop(GpuMesh* gpu) {
    if (!gpu || --gpu->users > 0) {
        return;
    }
    uploader_.Release(gpu->id);
    meshes_.erase(gpu->content);
}

}  // namespace Engine
