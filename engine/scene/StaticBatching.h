#pragma once

#include <vector>

namespace Engine {

class SceneObject;

/// Merges meshes that share a material (and colour override) into one mesh per material under a root,
/// so they draw in one call. Merged objects must not move afterwards; their own renderers are marked
/// batched and no longer draw.
class StaticBatching {
public:
    /// Combines the given objects; returns the batch objects created (children of `root`).
    static std::vector<SceneObject*> Combine(const std::vector<SceneObject*>& objects, SceneObject& root);
    /// Combines every active object with a mesh below `root`.
    static std::vector<SceneObject*> CombineChildren(SceneObject& root);
};

}  // namespace Engine
