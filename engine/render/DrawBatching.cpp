/*
 * Sorts draw items so that those able to share a draw become neighbours, then folds each run into
 * a batch that refers to its instances by start and count. Output is appended, so several calls
 * can fill the same vectors.
 */
#include "engine/render/DrawBatching.h"

#include <algorithm>
#include <functional>

#include "engine/render/MeshCache.h"

namespace Engine {
namespace {

// Colour and transform are left out because each instance carries its own.
bool SameDraw(const DrawItem& a, const DrawItem& b) {
    return a.mesh == b.mesh && a.material == b.material && a.sortingOrder == b.sortingOrder;
}

}  // namespace

void DrawBatching::Opaque(std::vector<DrawItem>& items, std::vector<DrawBatch>& batches,
                          std::vector<MeshInstance>& instances) {
    std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.sortingOrder != b.sortingOrder) {
            return a.sortingOrder < b.sortingOrder;
        }
        // Address order has no meaning here; it only brings equal meshes together, and the second
        // sort restores scene order.
        if (a.mesh != b.mesh) {
            return std::less<>{}(a.mesh, b.mesh);
        }
        if (a.material != b.material) {
            return std::less<>{}(a.material, b.material);
        }
        // Puts the earliest item at the head of its run, which gives the batch its `order`.
        return a.order < b.order;
    });
    const size_t first = batches.size();
    Runs(items, batches, instances);
    // Sorts only the batches added by this call. Items A, B, A in scene order become A with two
    // instances, then B.
    std::sort(batches.begin() + static_cast<std::ptrdiff_t>(first), batches.end(),
              [](const DrawBatch& a, const DrawBatch& b) {
                  if (a.sortingOrder != b.sortingOrder) {
                      return a.sortingOrder < b.sortingOrder;
                  }
                  return a.order < b.order;
              });
}

void DrawBatching::Transparent(std::vector<DrawItem>& items, std::vector<DrawBatch>& batches,
                               std::vector<MeshInstance>& instances) {
    std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.sortingOrder != b.sortingOrder) {
            return a.sortingOrder < b.sortingOrder;
        }
        if (a.distance != b.distance) {
            return a.distance > b.distance;
        }
        return a.order < b.order;
    });
    // Keeps the sorted order: A at 30, B at 20 and A at 10 stay three batches.
    Runs(items, batches, instances);
}

void DrawBatching::Runs(const std::vector<DrawItem>& items, std::vector<DrawBatch>& batches,
                        std::vector<MeshInstance>& instances) {
    size_t i = 0;
    while (i < items.size()) {
        const DrawItem& leader = items[i];
        // `firstInstance` is read before the run is pushed: with 10 instances present, a run of 3
        // starts at 10 and the next at 13.
        DrawBatch batch{leader.mesh, leader.material,     static_cast<uint32_t>(instances.size()),
                        0,           leader.sortingOrder, leader.order};
        // The leader matches itself, so every pass consumes at least one item.
        for (; i < items.size() && SameDraw(leader, items[i]); ++i) {
            instances.push_back({*items[i].model, items[i].color});
            batch.instanceCount++;
        }
        batches.push_back(batch);
    }
}

}  // namespace Engine
