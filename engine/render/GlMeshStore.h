#pragma once

// Internal to the renderer.

#include <cstdint>
#include <vector>

#include "engine/render/GlFunctions.h"
#include "engine/render/MeshUploader.h"

namespace Engine {

/// Meshes in GL buffers: one vertex array (position, normal, uv interleaved) and index buffer per id,
/// drawn as instances whose MeshInstance attributes come from a buffer the caller fills. Ids of released
/// meshes are reused; everything left is freed with the store.
class GlMeshStore : public MeshUploader {
public:
    explicit GlMeshStore(const GlFunctions& gl) : gl_(gl) {}
    ~GlMeshStore() override;
    GlMeshStore(const GlMeshStore&) = delete;
    GlMeshStore& operator=(const GlMeshStore&) = delete;

    uint32_t Upload(const MeshData& mesh, uint32_t id) override;
    void Release(uint32_t id) override;
    /// Binds the vertex array of `id` for drawing instances `first`, `first` + 1, ... of the MeshInstance
    /// array in `instances`.
    void Bind(uint32_t id, GLuint instances, size_t first) const;

private:
    struct Buffers {
        GLuint vao = 0;
        GLuint vbo = 0;
        GLuint ebo = 0;
    };

    Buffers Create();
    void Destroy(Buffers& buffers);

    const GlFunctions& gl_;
    std::vector<Buffers> slots_;
    std::vector<uint32_t> freeIds_;
    /// Interleaving space, kept between uploads.
    std::vector<float> vertices_;
};

}  // namespace Engine
