#pragma once

#include <cstdint>

namespace Engine {

struct MeshData;

/// Where the mesh cache puts meshes: the GL buffers in a game, a journal in tests.
class MeshUploader {
public:
    virtual ~MeshUploader() = default;
    /// Stores `mesh` under a new id (when `id` is 0) or in place of the mesh stored under `id`;
    /// returns the id, never 0.
    virtual uint32_t Upload(const MeshData& mesh, uint32_t id) = 0;
    virtual void Release(uint32_t id) = 0;
};

}  // namespace Engine
