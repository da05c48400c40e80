#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

namespace Engine {

struct MeshData;
struct SharedTriangleMesh;

/// Internal to the physics module: the triangles, tree and seam data of static meshes, built once per
/// distinct mesh and shared by every body made of it while any of them lives. A track rebuilt from the
/// same parts finds its road meshes here instead of building them again.
class TriangleMeshCache {
public:
    /// The shared data for `mesh` (positions and indices compared bit for bit), with seam data when
    /// `smoothEdges`; built now when no live body uses such a mesh. `mesh` must be valid and non-empty.
    std::shared_ptr<SharedTriangleMesh> Get(const MeshData& mesh, bool smoothEdges);
    /// Meshes still held by some body.
    size_t LiveCount() const;

    /// The one cache of the process: shapes are built without knowing their world. Not locked, as
    /// bodies are only made on the game's thread.
    static TriangleMeshCache& Instance();

private:
    void ForgetReleased();

    // By content hash; a weak reference, so a mesh goes with its last body.
    std::unordered_multimap<uint64_t, std::weak_ptr<SharedTriangleMesh>> meshes_;
    size_t sweepAt_ = 64;
};

}  // namespace Engine
