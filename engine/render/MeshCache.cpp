#include "engine/render/MeshCache.h"

#include <glm/geometric.hpp>

#include "engine/render/MeshUploader.h"
#include "engine/scene/MeshFilter.h"

namespace Engine {

MeshCache::MeshCache(MeshUploader& uploader)
    : uploader_(uploader), cache_([this](GpuMesh& gpu) {
          if (gpu.id != 0) {
              uploader_.Release(gpu.id);
          }
      }) {}

const GpuMesh* MeshCache::Get(MeshFilter& filter) {
    bool created = false;
    GpuMesh& gpu = cache_.Get(filter, &created);
    const MeshData* mesh = filter.mesh.get();
    const bool stale = created || gpu.source != mesh || gpu.version != filter.version;
    if (stale) {
        gpu.source = mesh;
        gpu.version = filter.version;
        const bool empty = !mesh || mesh->Empty() || mesh->indices.empty();
        gpu.indexCount = empty ? 0 : mesh->indices.size();
        if (!empty) {
            gpu.id = uploader_.Upload(*mesh, gpu.id);
            uploads_++;
            const MeshBounds bounds = mesh->GetBounds();
            gpu.center = bounds.Center();
            gpu.radius = 0.5f * glm::length(bounds.Size());
        }
    }
    return gpu.indexCount > 0 ? &gpu : nullptr;
}

}  // namespace Engine
