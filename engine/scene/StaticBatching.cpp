/*
 * Groups mesh objects by material and colour override, and appends each group's meshes into one
 * mesh under a root. CombineChildren gathers the objects and Combine does the merging: one pass
 * fills the batches and marks the source renderers, a second creates a holder object per batch.
 */
#include "engine/scene/StaticBatching.h"

#include <map>
#include <tuple>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/MeshFilter.h"
#include "engine/scene/MeshRenderer.h"

namespace Engine {
namespace {

using BatchKey = std::tuple<const Material*, bool, glm::vec4>;

// Needed because glm::vec4 has no operator<. Compares material pointer, then the override flag,
// then the colour components in turn.
struct KeyLess {
    bool operator()(const BatchKey& a, const BatchKey& b) const {
        const auto& [ma, oa, ca] = a;
        const auto& [mb, ob, cb] = b;
        if (ma != mb) {
            return ma < mb;
        }
        if (oa != ob) {
            return oa < ob;
        }
        for (int i = 0; i < 4; ++i) {
            if (ca[i] != cb[i]) {
                return ca[i] < cb[i];
            }
        }
        return false;
    }
};

struct Batch {
    MaterialRef material;
    std::optional<glm::vec4> colorOverride;
    std::shared_ptr<MeshData> mesh = std::make_shared<MeshData>();
};

// An inactive child is skipped with its whole subtree. The starting object itself is not
// collected.
void CollectBelow(SceneObject& object, std::vector<SceneObject*>& out) {
    for (SceneObject* child : object.Children()) {
        if (!child->ActiveSelf()) {
            continue;
        }
        if (child->GetComponent<MeshRenderer>() && child->GetComponent<MeshFilter>()) {
            out.push_back(child);
        }
        CollectBelow(*child, out);
    }
}

}  // namespace

std::vector<SceneObject*> StaticBatching::Combine(const std::vector<SceneObject*>& objects,
                                                  SceneObject& root) {
    std::map<BatchKey, Batch, KeyLess> batches;
    // The map sorts by material address, which can differ between runs; this list keeps first-seen
    // order for the created objects.
    std::vector<BatchKey> order;
    const glm::mat4 rootFromWorld = root.GetTransform().WorldToLocal();
    for (SceneObject* object : objects) {
        auto* renderer = object->GetComponent<MeshRenderer>();
        auto* filter = object->GetComponent<MeshFilter>();
        if (!renderer || !filter || !filter->mesh || renderer->batched || !renderer->IsActiveAndEnabled()) {
            continue;
        }
        // The flag keeps "no override" apart from an override of (0, 0, 0, 0), which would
        // otherwise give the same key.
        const BatchKey key{renderer->material.get(), renderer->colorOverride.has_value(),
                           renderer->colorOverride.value_or(glm::vec4(0))};
        auto [it, inserted] = batches.try_emplace(key);
        if (inserted) {
            it->second.material = renderer->material;
            it->second.colorOverride = renderer->colorOverride;
            order.push_back(key);
        }
        // Vertices go from object space to world space and then into the root's space, where the
        // holder lives.
        it->second.mesh->Append(*filter->mesh, rootFromWorld * object->GetTransform().LocalToWorld());
        // Also makes an object listed twice, or passed to a later call, contribute its mesh once.
        renderer->batched = true;
    }
    std::vector<SceneObject*> created;
    for (const BatchKey& key : order) {
        Batch& batch = batches.at(key);
        SceneObject& holder =
            root.GetScene().CreateObject("Batch " + (batch.material ? batch.material->name : ""), &root);
        holder.AddComponent<MeshFilter>().SetMesh(batch.mesh);
        auto& renderer = holder.AddComponent<MeshRenderer>();
        renderer.material = batch.material;
        renderer.colorOverride = batch.colorOverride;
        created.push_back(&holder);
    }
    return created;
}

std::vector<SceneObject*> StaticBatching::CombineChildren(SceneObject& root) {
    std::vector<SceneObject*> objects;
    // The list is complete before Combine adds holders below the root, so the walk does not meet
    // them.
    CollectBelow(root, objects);
    return Combine(objects, root);
}

}  // namespace Engine
