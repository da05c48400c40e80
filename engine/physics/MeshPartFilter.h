#pragma once

#include <cstdint>

class btCollisionShape;

namespace Engine {

/// Internal to the physics module: lets chosen parts of a compound pass through the static triangle
/// meshes of chosen layers. The marks live on the Bullet shapes, so a marked part is never shared
/// with an unmarked one.
class MeshPartFilter {
public:
    /// Hooks the filter into Bullet's compound collision; the same for every world.
    static void Install();
    /// Triangle meshes on the layers of `mask` (bit 1 << layer) pass through `part`; 0 clears it.
    static void SetPassedLayers(btCollisionShape& part, uint32_t mask);
    /// Records the layer of the body that owns `shape` on each triangle mesh in it.
    static void SetMeshLayer(btCollisionShape& shape, int layer);
};

}  // namespace Engine
