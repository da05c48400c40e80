/*
 * Gathers road objects into two static lists by material name, sorts each list by world z and
 * hands it to StaticBatching as a separate batch. Both CombineTrack overloads clear the lists
 * first, then collect, then combine. The lists are shared by all callers, so a second call
 * discards what the first one collected.
 */
#include "game/track/LevelStaticBatchingTool.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/SplineMeshComponent.h"
#include "engine/scene/StaticBatching.h"

namespace GamePlay::Track {

std::vector<Engine::Handle<Engine::SceneObject>> LevelStaticBatchingTool::TrackRoadList;
std::vector<Engine::Handle<Engine::SceneObject>> LevelStaticBatchingTool::TrackDarlList;

void LevelStaticBatchingTool::CombineTrack(Engine::SceneObject& rootTransform) {
    TrackRoadList.clear();
    TrackDarlList.clear();
    FindChildRecursive(rootTransform);
    Combine(TrackRoadList, rootTransform);
    Combine(TrackDarlList, rootTransform);
}

void LevelStaticBatchingTool::CombineTrack(Engine::SceneObject& rootTransform,
                                           Engine::SceneObject& batchRoot) {
    TrackRoadList.clear();
    TrackDarlList.clear();
    // Batches are outputs: merging them again would only copy the road once more.
    Collect(rootTransform, &batchRoot);
    Combine(TrackRoadList, batchRoot);
    Combine(TrackDarlList, batchRoot);
}

// Appends to the lists without clearing them, and looks only below `obj`, not at `obj` itself.
void LevelStaticBatchingTool::FindChildRecursive(Engine::SceneObject& obj) {
    Collect(obj, nullptr);
}

void LevelStaticBatchingTool::Collect(Engine::SceneObject& obj, const Engine::SceneObject* skip) {
    for (Engine::SceneObject* child : obj.Children()) {
        // Skipping a child also skips everything under it, since the recursion below is not
        // reached.
        if (child == skip || child->DestroyQueued()) {
            continue;
        }
        if (const auto* renderer = child->GetComponent<Engine::MeshRenderer>()) {
            const std::string& material = renderer->MaterialName();
            std::vector<Engine::Handle<Engine::SceneObject>>* list = nullptr;
            if (material == TRACK_ROAD) {
                list = &TrackRoadList;
            } else if (material == TRACK_ROAD_DARK) {
                list = &TrackDarlList;
            }
            if (list) {
                list->emplace_back(child);
                if (auto* extrusion = child->GetComponent<Engine::SplineMeshComponent>()) {
                    // Only the extrusion component is destroyed; the object and its renderer stay
                    // and go into the batch.
                    child->GetScene().Destroy(*extrusion);
                }
            }
        }
        Collect(*child, skip);
    }
}

bool LevelStaticBatchingTool::SortByZ(const Engine::Handle<Engine::SceneObject>& a,
                                      const Engine::Handle<Engine::SceneObject>& b) {
    const float za = a ? a->GetTransform().Position().z : 0.0f;
    const float zb = b ? b->GetTransform().Position().z : 0.0f;
    // Comparisons with NaN are false, which would make it equal to every number and break the
    // strict ordering std::sort requires. Putting NaN before numbers, and treating two NaNs as
    // equal, restores it. Empty handles sort as z = 0.
    if (std::isnan(za) || std::isnan(zb)) {
        return std::isnan(za) && !std::isnan(zb);
    }
    return za < zb;
}

void LevelStaticBatchingTool::Combine(std::vector<Engine::Handle<Engine::SceneObject>>& list,
                                      Engine::SceneObject& batchRoot) {
    if (list.empty()) {
        return;
    }
    // Sorts the shared list in place, so it stays in track order after the call. Empty handles are
    // left out of the pointers passed on.
    std::sort(list.begin(), list.end(), SortByZ);
    std::vector<Engine::SceneObject*> objects;
    objects.reserve(list.size());
    for (const auto& handle : list) {
        if (handle) {
            objects.push_back(handle.Get());
        }
    }
    Engine::StaticBatching::Combine(objects, batchRoot);
}

}  // namespace GamePlay::Track
