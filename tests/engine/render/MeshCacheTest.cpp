/*
 * Checks that MeshCache uploads a filter's mesh only when needed, shares one GPU mesh between
 * filters of equal content and releases what no filter draws. Tests change filters in a Scene,
 * call Get, and then read the upload count and resident meshes from a fake uploader. Destroyed
 * filters are dropped by Sweep, which the tests call after Destroy and EndFrame.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/mesh/Primitives.h"
#include "engine/render/MeshCache.h"
#include "engine/render/MeshUploader.h"
#include "engine/scene/MeshFilter.h"

namespace Engine {
namespace {

// Stands in for the GPU: remembers what is resident and how often meshes were sent.
struct FakeUploader : MeshUploader {
    // Indexed by id - 1. Slots are never reused, so a released id stays recognisable and its
    // misuse fails a test.
    std::vector<bool> resident;
    int uploads = 0;

    uint32_t Upload(const MeshData&, uint32_t id) override {
        uploads++;
        // Id 0 asks for a new mesh, and the new list size becomes its id, so the first is 1. Any
        // other id replaces that mesh in place.
        if (id == 0) {
            resident.push_back(true);
            return static_cast<uint32_t>(resident.size());
        }
        EXPECT_TRUE(resident.at(id - 1)) << "replacing a released mesh";
        return id;
    }
    void Release(uint32_t id) override {
        EXPECT_TRUE(resident.at(id - 1)) << "released twice";
        resident.at(id - 1) = false;
    }
    int Resident() const { return static_cast<int>(std::count(resident.begin(), resident.end(), true)); }
};

class MeshCacheTest : public ::testing::Test {
protected:
    // Each filter gets its own MeshData object, so filters can share a GPU mesh only if the cache
    // compares content, not pointers.
    MeshFilter& Filter(MeshData mesh = Primitives::Box()) {
        auto& filter = scene.CreateObject("mesh").AddComponent<MeshFilter>();
        filter.SetMesh(std::make_shared<MeshData>(std::move(mesh)));
        return filter;
    }

    Scene scene;
    // Declared before the cache, which uploads through it, so that it is destroyed after it.
    FakeUploader gpu;
    MeshCache cache{gpu};
};

TEST_F(MeshCacheTest, UploadsOnceUntilTheFilterChanges) {
    MeshFilter& filter = Filter();
    const GpuMesh* first = cache.Get(filter);
    ASSERT_NE(first, nullptr);
    const uint32_t id = first->id;
    EXPECT_EQ(first->indexCount, filter.mesh->indices.size());
    cache.Get(filter);
    EXPECT_EQ(gpu.uploads, 1) << "an unchanged mesh stays on the GPU";

    filter.mesh->Append(Primitives::Box(), glm::mat4(1.0f));
    // Editing the mesh through its pointer is followed by MarkChanged to tell the cache. SetMesh
    // below needs no such call.
    filter.MarkChanged();
    EXPECT_EQ(cache.Get(filter)->id, id) << "a changed mesh is uploaded in place";
    EXPECT_EQ(gpu.uploads, 2);
    EXPECT_EQ(cache.Get(filter)->indexCount, filter.mesh->indices.size());

    filter.SetMesh(std::make_shared<MeshData>(Primitives::Quad()));
    EXPECT_EQ(cache.Get(filter)->id, id);
    // Still 3 after two further Get calls: the one before SetMesh found nothing changed and
    // uploaded nothing.
    EXPECT_EQ(gpu.uploads, 3) << "a new mesh is uploaded";
    EXPECT_EQ(gpu.Resident(), 1);
}

TEST_F(MeshCacheTest, EmptyMeshIsNotDrawnUntilFilled) {
    MeshFilter& filter = Filter(MeshData{});
    // An empty mesh yields null instead of a GPU mesh with no indices, so callers must check the
    // result.
    EXPECT_EQ(cache.Get(filter), nullptr);
    EXPECT_EQ(gpu.uploads, 0);
    *filter.mesh = Primitives::Box();
    filter.MarkChanged();
    EXPECT_NE(cache.Get(filter), nullptr);
    EXPECT_EQ(gpu.uploads, 1);
}

TEST_F(MeshCacheTest, DestroyedFiltersAreReleasedAtTheSweepAndOthersStay) {
    MeshFilter& kept = Filter();
    MeshFilter& gone = Filter(Primitives::Quad());
    cache.Get(kept);
    cache.Get(gone);
    ASSERT_EQ(gpu.Resident(), 2);

    scene.Destroy(gone.GetSceneObject());
    scene.EndFrame();
    // Sweep returns how many entries it dropped.
    EXPECT_EQ(cache.Sweep(), 1u);
    EXPECT_EQ(gpu.Resident(), 1);
    EXPECT_EQ(cache.Size(), 1u);
    cache.Get(kept);
    EXPECT_EQ(gpu.uploads, 2) << "the survivor is not uploaded again";
}

// Props built as separate copies of one box must still draw from one GPU mesh, or they cannot be
// instanced; a copy that changes must not drag the others along.
TEST_F(MeshCacheTest, FiltersWithTheSameContentShareOneCopy) {
    MeshFilter& a = Filter();
    MeshFilter& b = Filter();
    MeshFilter& c = Filter();
    const GpuMesh* shared = cache.Get(a);
    EXPECT_EQ(cache.Get(b), shared);
    EXPECT_EQ(cache.Get(c), shared);
    EXPECT_EQ(gpu.uploads, 1);
    EXPECT_EQ(cache.Resident(), 1u);

    *b.mesh = Primitives::Box({2, 2, 2});
    // The GPU mesh is still used by a and c, so replacing it in place would change their shape
    // too. This content has to go to a new id.
    b.MarkChanged();
    const GpuMesh* own = cache.Get(b);
    EXPECT_NE(own, shared) << "a changed copy gets a mesh of its own";
    EXPECT_EQ(cache.Get(a), shared);
    EXPECT_EQ(gpu.Resident(), 2);

    *b.mesh = Primitives::Box({3, 3, 3});
    b.MarkChanged();
    EXPECT_EQ(cache.Get(b)->id, own->id) << "a mesh used by one filter alone is replaced in place";
    EXPECT_EQ(gpu.Resident(), 2);

    // Both filters now point to the same MeshData. Get alone must release the mesh b leaves
    // behind, as no Sweep runs before the check.
    b.SetMesh(a.mesh);
    EXPECT_EQ(cache.Get(b), shared) << "back to the shared content";
    EXPECT_EQ(gpu.Resident(), 1) << "the copy nobody draws is released";

    // Two of the three users go, which must not release the mesh. Only the last one's removal
    // below brings the resident count to 0.
    scene.Destroy(a.GetSceneObject());
    scene.Destroy(b.GetSceneObject());
    scene.EndFrame();
    cache.Sweep();
    EXPECT_EQ(cache.Get(c), shared);
    EXPECT_EQ(gpu.Resident(), 1) << "kept while one filter still draws it";
    scene.Destroy(c.GetSceneObject());
    scene.EndFrame();
    cache.Sweep();
    EXPECT_EQ(gpu.Resident(), 0);
}

TEST_F(MeshCacheTest, BoundingSphereHoldsTheMesh) {
    MeshFilter& filter = Filter(Primitives::Box({2, 4, 6}));
    const GpuMesh* gpuMesh = cache.Get(filter);
    ASSERT_NE(gpuMesh, nullptr);
    for (const glm::vec3& p : filter.mesh->positions) {
        // Only a sphere that is too small fails, as a larger radius passes. The margin allows for
        // rounding at corners lying on the surface.
        EXPECT_LE(glm::distance(p, gpuMesh->center), gpuMesh->radius + 1e-4f);
    }
}

}  // namespace
}  // namespace Engine
