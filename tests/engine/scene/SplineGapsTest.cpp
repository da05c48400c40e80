#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/MeshFilter.h"
#include "engine/scene/PathMeshComponent.h"
#include "engine/scene/SplineComponent.h"
#include "engine/scene/SplineMeshComponent.h"

namespace Engine {
namespace {

MeshData FlatSlice() {
    MeshData mesh;
    mesh.positions = {{-0.5f, 0, 0}, {0.5f, 0, 0}, {-0.5f, 0, 1}, {0.5f, 0, 1}};
    mesh.normals.assign(4, glm::vec3(0, 1, 0));
    mesh.indices = {0, 2, 1, 1, 2, 3};
    return mesh;
}

// A road spline 100 long along +z, moved to z = 50, with a jump gap over its middle fifth: neither
// the road mesh nor the collider strip built from it may have anything over the gap.
TEST(SplineGaps, RoadMeshAndColliderStripSkipTheGap) {
    Scene scene;
    SceneObject& road = scene.CreateObject("Road");
    road.GetTransform().SetLocalPosition({0, 0, 50});
    auto& spline = road.AddComponent<SplineComponent>();
    spline.spline.SetPoints({{{0, 0, 0}}, {{0, 0, 50}}, {{0, 0, 100}}});
    spline.gaps = {{0.4, 0.6}};
    road.AddComponent<MeshFilter>();
    auto& mesh = road.AddComponent<SplineMeshComponent>();
    mesh.extruder.channels.push_back({FlatSlice(), {10, 1}, 20});

    SceneObject& collider = scene.CreateObject("Collider");
    collider.AddComponent<MeshFilter>();
    auto& strip = collider.AddComponent<PathMeshComponent>();
    strip.source = &spline;
    strip.builder.width = 12;

    ASSERT_TRUE(mesh.RebuildImmediate());
    ASSERT_TRUE(strip.RebuildImmediate());
    const auto expectNothingOverGap = [](const MeshData& data, float worldShift) {
        ASSERT_FALSE(data.Empty());
        for (const glm::vec3& p : data.positions) {
            const float z = p.z + worldShift;
            EXPECT_FALSE(z > 90.01f && z < 109.99f) << "vertex at world z " << z;
        }
    };
    expectNothingOverGap(*road.GetComponent<MeshFilter>()->mesh, 50.0f);
    expectNothingOverGap(*collider.GetComponent<MeshFilter>()->mesh, 0.0f);
}

}  // namespace
}  // namespace Engine
