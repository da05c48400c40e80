// Repeated props must cost one draw per mesh and material, without changing what ends up on top:
// sorting orders still rule, and see-through surfaces keep their back-to-front order.
#include <deque>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/DrawBatching.h"
#include "engine/render/MeshCache.h"
#include "engine/scene/Material.h"

namespace Engine {
namespace {

// Builds draw items by hand and holds the output lists, so batching runs without a GPU: the meshes
// are only ids and index counts.
class DrawBatchingTest : public ::testing::Test {
protected:
    DrawItem Item(const GpuMesh& mesh, const Material& material, glm::vec4 color = glm::vec4(1),
                  int sortingOrder = 0, float distance = 0) {
        // The item's order is the current list size, so each result must be pushed before Item is
        // called again, or two items would get the same order.
        const auto order = static_cast<uint32_t>(items.size());
        // Each item gets a matrix with its own diagonal value, 1 for item 0 and 3 for item 2, so
        // comparing models tells which item an instance came from.
        models.push_back(glm::mat4(static_cast<float>(order + 1)));
        return {&mesh, &material, &models.back(), color, sortingOrder, distance, order};
    }

    GpuMesh box{.id = 1, .indexCount = 36};
    GpuMesh coin{.id = 2, .indexCount = 192};
    Material gate;
    Material gold;
    // A deque keeps the items' pointers valid as models are added.
    std::deque<glm::mat4> models;
    std::vector<DrawItem> items;
    std::vector<DrawBatch> batches;
    std::vector<MeshInstance> instances;
};

TEST_F(DrawBatchingTest, OpaqueRepeatsShareOneDrawPlacedAtTheirFirstItem) {
    const glm::vec4 blue(0.2f, 0.5f, 1, 1);
    items.push_back(Item(box, gate, blue));
    items.push_back(Item(coin, gold));
    items.push_back(Item(box, gate));
    items.push_back(Item(box, gold));
    items.push_back(Item(coin, gold));
    // Same mesh, material and colour as item 0, but its sorting order of -1 must keep it out of
    // that batch and put it first.
    items.push_back(Item(box, gate, blue, -1));
    DrawBatching::Opaque(items, batches, instances);

    struct Expected {
        const GpuMesh* mesh;
        const Material* material;
        uint32_t count;
        int sortingOrder;
    };
    // By item index the batches are 5, then 0 and 2, then 1 and 4, then 3. Within one sorting
    // order, a batch stands where its first item stood.
    const Expected expected[] = {
        {&box, &gate, 1, -1}, {&box, &gate, 2, 0}, {&coin, &gold, 2, 0}, {&box, &gold, 1, 0}};
    ASSERT_EQ(batches.size(), std::size(expected));
    for (size_t i = 0; i < batches.size(); ++i) {
        EXPECT_EQ(batches[i].mesh, expected[i].mesh) << "batch " << i;
        EXPECT_EQ(batches[i].material, expected[i].material) << "batch " << i;
        EXPECT_EQ(batches[i].instanceCount, expected[i].count) << "batch " << i;
        EXPECT_EQ(batches[i].sortingOrder, expected[i].sortingOrder) << "batch " << i;
    }
    // Merging reduces draws, not instances: each item still has one.
    ASSERT_EQ(instances.size(), items.size());
    // Batch 0 holds the item of sorting order -1, so the merged gates are batch 1.
    const DrawBatch& gates = batches[1];
    EXPECT_EQ(instances[gates.firstInstance].color, blue) << "colour overrides travel per instance";
    EXPECT_EQ(instances[gates.firstInstance].model, models[0]) << "instances keep scene order";
    EXPECT_EQ(instances[gates.firstInstance + 1].color, glm::vec4(1));
    EXPECT_EQ(instances[gates.firstInstance + 1].model, models[2]);
}

// Merging all three boxes would draw the one at distance 10 before the coin at 20, which lies
// behind it, and blend them in the wrong order. Sorting orders are equal here, so distance alone
// decides.
TEST_F(DrawBatchingTest, SeeThroughMergesOnlyNeighboursBackToFront) {
    items.push_back(Item(box, gate, glm::vec4(1), 0, 10));
    items.push_back(Item(box, gate, glm::vec4(1), 0, 30));
    items.push_back(Item(coin, gold, glm::vec4(1), 0, 20));
    items.push_back(Item(box, gate, glm::vec4(1), 0, 25));
    DrawBatching::Transparent(items, batches, instances);

    // Farthest first: box 30 and box 25 touch in that order, the coin at 20 splits them from box 10.
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(batches[0].instanceCount, 2u);
    EXPECT_EQ(instances[0].model, models[1]);
    EXPECT_EQ(instances[1].model, models[3]);
    EXPECT_EQ(batches[1].mesh, &coin);
    EXPECT_EQ(batches[2].mesh, &box);
    // Looked up through firstInstance, since instances of all batches share one list.
    EXPECT_EQ(instances[batches[2].firstInstance].model, models[0]);
}

}  // namespace
}  // namespace Engine
