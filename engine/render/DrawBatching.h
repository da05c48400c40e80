#pragma once

// Internal to the renderer.

#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/render/MeshInstance.h"

namespace Engine {

struct GpuMesh;
struct Material;

/// One mesh renderer seen this frame.
struct DrawItem {
    const GpuMesh* mesh = nullptr;
    const Material* material = nullptr;
    const glm::mat4* model = nullptr;
    glm::vec4 color{1.0f};
    int sortingOrder = 0;
    float distance = 0.0f;
    /// Scene order, the last tie-breaker: std::sort with it is stable without stable_sort's heap buffer.
    uint32_t order = 0;
};

/// Instances of one mesh with one material, drawn in one call.
struct DrawBatch {
    const GpuMesh* mesh = nullptr;
    const Material* material = nullptr;
    uint32_t firstInstance = 0;
    uint32_t instanceCount = 0;
    int sortingOrder = 0;
    /// Scene order of the batch's first item.
    uint32_t order = 0;
};

/// Turns a frame's draw items into instanced draws. Items that share a mesh and a material become one
/// batch; colour overrides and transforms travel as instance data.
class DrawBatching {
public:
    /// Opaque items: grouped regardless of where they lie in the scene, within one sorting order; each
    /// batch is drawn where its first item would have been, so lower sorting orders still come first.
    static void Opaque(std::vector<DrawItem>& items, std::vector<DrawBatch>& batches,
                       std::vector<MeshInstance>& instances);
    /// See-through items: drawn back to front by sorting order and distance, and only neighbours in
    /// that order are merged, so blending stays as it was.
    static void Transparent(std::vector<DrawItem>& items, std::vector<DrawBatch>& batches,
                            std::vector<MeshInstance>& instances);

private:
    /// Appends one batch, and its instances, per run of neighbouring items that can share a draw.
    static void Runs(const std::vector<DrawItem>& items, std::vector<DrawBatch>& batches,
                     std::vector<MeshInstance>& instances);
};

}  // namespace Engine
