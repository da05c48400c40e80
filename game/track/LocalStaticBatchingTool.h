#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace Engine {
class SceneObject;
}

namespace GamePlay::Track {

/// Merges the meshes below its object (scenery, decorations) before its first frame, optionally giving
/// every renderer a fixed sorting order.
class LocalStaticBatchingTool : public Engine::Component {
public:
    static constexpr const char* NO_BATCH_TAG = "no_batch";

    /// When > 0, the sorting order of every renderer below the object.
    int RenderOrder = -1;
    /// Combine everything below in one call instead of the collected list.
    bool CombineAll = true;
    /// Objects collected for combining; only during set-up.
    std::vector<Engine::SceneObject*> gos;

    void Start() override;
    void FindChildRecursive_LocalBatch(Engine::SceneObject& obj);
};

}  // namespace GamePlay::Track
