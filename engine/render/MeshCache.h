#pragma once

#include <cstddef>
#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/render/ComponentCache.h"

namespace Engine {

class MeshFilter;
class MeshUploader;
struct MeshData;

/// A mesh as the GPU holds it, with what the renderer needs without touching the mesh again.
struct GpuMesh {
    uint32_t id = 0;
    size_t indexCount = 0;
    /// Bounding sphere in the mesh's own space, for culling.
    glm::vec3 center{0.0f};
    float radius = 0.0f;
    /// What was uploaded: the filter's mesh and version at the time.
    const MeshData* source = nullptr;
    uint64_t version = 0;
};

/// Keeps one GPU copy of each MeshFilter's mesh: uploads on first use, uploads again in place when the
/// filter's version or mesh changed, and releases the copy once the filter is destroyed (at Sweep).
class MeshCache {
public:
    explicit MeshCache(MeshUploader& uploader);

    /// The GPU copy of `filter`'s mesh, brought up to date; null while the mesh is empty.
    const GpuMesh* Get(MeshFilter& filter);
    /// Releases the copies of destroyed filters; returns how many went.
    size_t Sweep() { return cache_.Sweep(); }
    size_t Size() const { return cache_.Size(); }
    /// Uploads done so far.
    size_t Uploads() const { return uploads_; }

private:
    MeshUploader& uploader_;
    ComponentCache<MeshFilter, GpuMesh> cache_;
    size_t uploads_ = 0;
};

}  // namespace Engine
