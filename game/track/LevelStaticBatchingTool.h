#pragma once

#include <vector>

#include "engine/core/Handle.h"

namespace Engine {
class SceneObject;
}

namespace GamePlay::Track {

/// Merges the road meshes of a finished track by material into static batches sorted along the track.
/// Collected road objects lose their mesh extrusion, so a batched road is never regenerated.
class LevelStaticBatchingTool {
public:
    static constexpr const char* TRACK_ROAD = "TrackRoad";
    static constexpr const char* TRACK_ROAD_DARK = "TrackRoadDark";

    /// Objects whose renderer's material is named exactly "TrackRoad" / "TrackRoadDark"; kept until the
    /// next call.
    static std::vector<Engine::Handle<Engine::SceneObject>> TrackRoadList;
    static std::vector<Engine::Handle<Engine::SceneObject>> TrackDarlList;

    /// Collects below `rootTransform` and combines with it as the batch root.
    static void CombineTrack(Engine::SceneObject& rootTransform);
    /// Same, with the batches created under `batchRoot`, whose subtree is not collected.
    static void CombineTrack(Engine::SceneObject& rootTransform, Engine::SceneObject& batchRoot);
    static void FindChildRecursive(Engine::SceneObject& obj);
    /// World z of `a` before that of `b` (a NaN sorts first).
    static bool SortByZ(const Engine::Handle<Engine::SceneObject>& a,
                        const Engine::Handle<Engine::SceneObject>& b);

private:
    static void Collect(Engine::SceneObject& obj, const Engine::SceneObject* skip);
    static void Combine(std::vector<Engine::Handle<Engine::SceneObject>>& list,
                        Engine::SceneObject& batchRoot);
};

}  // namespace GamePlay::Track
