#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/mesh/MeshData.h"

namespace Engine {

/// Holds the mesh an object draws (and a mesh collider may share). Bump `version` after changing the
/// mesh in place so that the renderer uploads it again.
class MeshFilter : public Component {
public:
    std::shared_ptr<MeshData> mesh = std::make_shared<MeshData>();
    uint64_t version = 0;

    void SetMesh(std::shared_ptr<MeshData> newMesh) {
        mesh = std::move(newMesh);
        ++version;
    }
    void MarkChanged() { ++version; }
};

}  // namespace Engine
