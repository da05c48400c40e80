#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include <glm/vec3.hpp>

#include "engine/render/ComponentCache.h"

namespace Engine {

class MeshFilter;
class MeshUploader;
struct MeshData;

/// A mesh as the GPU holds it, with what the renderer needs without touching the mesh again. Filters
/// whose meshes hold the same vertices and indices share one, so their renderers can draw as instances.
struct GpuMesh {
    uint32_t id = 0;
    size_t indexCount = 0;
    /// Bounding sphere in the mesh's own space, for culling.
    glm::vec3 center{0.0f};
    float radius = 0.0f;
    /// Filters drawing this copy, and the hash of its content.
    uint32_t users = 0;
    uint64_t content = 0;
};

/// Keeps one GPU copy of each distinct mesh content among the MeshFilters drawn: uploads on first use,
/// finds the copy again when the filter's version or mesh changed, and releases a copy once no live
/// filter draws it (filters are let go at Sweep). A game that builds a fresh copy of the same box for
/// every prop still gets one GPU mesh for all of them.
class MeshCache {
public:
    explicit MeshCache(MeshUploader& uploader);
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    /// The GPU copy of `filter`'s mesh, brought up to date; null while the mesh is empty.
    const GpuMesh* Get(MeshFilter& filter);
    /// Lets go of destroyed filters; returns how many went.
    size_t Sweep() { return filters_.Sweep(); }
    /// Filters known.
    size_t Size() const { return filters_.Size(); }
    /// Distinct meshes on the GPU.
    size_t Resident() const { return meshes_.size(); }
    /// Uploads done so far.
    size_t Uploads() const { return uploads_; }

private:
    /// What a filter drew last: its mesh and version at the time and the copy they made.
    struct Use {
        const MeshData* source = nullptr;
        uint64_t version = 0;
        uint64_t content = 0;
        GpuMesh* gpu = nullptr;
    };

    GpuMesh* Acquire(const MeshData& mesh, uint64_t content, GpuMesh* previous);
    void Drop(GpuMesh* gpu);

    MeshUploader& uploader_;
    /// By a 64-bit hash of the content: an accidental clash of two different meshes is not guarded.
    std::unordered_map<uint64_t, GpuMesh> meshes_;
    ComponentCache<MeshFilter, Use> filters_;
    size_t uploads_ = 0;
};

}  // namespace Engine
