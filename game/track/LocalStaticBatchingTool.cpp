/*
 * Batches the meshes below its object in Start, either all at once or from a list gathered by a
 * recursive walk, which also writes the sorting order.
 */
#include "game/track/LocalStaticBatchingTool.h"

#include "engine/core/SceneObject.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/StaticBatching.h"

namespace GamePlay::Track {

void LocalStaticBatchingTool::Start() {
    if (CombineAll) {
        // In this mode the walk does nothing but set sorting orders, so it is skipped when there
        // is none to set.
        if (RenderOrder > 0) {
            FindChildRecursive_LocalBatch(GetSceneObject());
        }
        Engine::StaticBatching::CombineChildren(GetSceneObject());
        return;
    }
    gos.clear();
    FindChildRecursive_LocalBatch(GetSceneObject());
    Engine::StaticBatching::Combine(gos, GetSceneObject());
    // These are raw pointers, so none are kept beyond the combining.
    gos.clear();
    gos.shrink_to_fit();
}

void LocalStaticBatchingTool::FindChildRecursive_LocalBatch(Engine::SceneObject& obj) {
    for (Engine::SceneObject* child : obj.Children()) {
        auto* renderer = child->GetComponent<Engine::MeshRenderer>();
        if (renderer && child->ActiveSelf() && child->ActiveInHierarchy()) {
            if (RenderOrder > 0) {
                renderer->sortingOrder = RenderOrder;
            }
            if (!CombineAll && !child->CompareTag(NO_BATCH_TAG)) {
                gos.push_back(child);
            }
        }
        // Runs for each child, so objects below an untagged, tagged or inactive child are still
        // examined.
        FindChildRecursive_LocalBatch(*child);
    }
}

}  // namespace GamePlay::Track
