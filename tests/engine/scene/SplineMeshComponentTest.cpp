/*
 * Checks when spline roads share one bent mesh and when they get their own. Each road is built in
 * the scene by a helper and rebuilt at once, and the meshes in the filters are then compared by
 * pointer. Same spline and place share; another place or a changed spline does not.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/MeshFilter.h"
#include "engine/scene/SplineComponent.h"
#include "engine/scene/SplineMeshComponent.h"

namespace Engine {
namespace {

// One quad, 1 wide along x and 1 long along z; the triangles are wound to face +y like the
// normals.
MeshData FlatSlice() {
    MeshData mesh;
    mesh.positions = {{-0.5f, 0, 0}, {0.5f, 0, 0}, {-0.5f, 0, 1}, {0.5f, 0, 1}};
    mesh.normals.assign(4, glm::vec3(0, 1, 0));
    mesh.indices = {0, 2, 1, 1, 2, 3};
    return mesh;
}

// The scene owns the component behind the returned reference, so the scene must outlive its use.
SplineMeshComponent& Road(Scene& scene, const glm::vec3& at) {
    SceneObject& road = scene.CreateObject("Road");
    road.GetTransform().SetPosition(at);
    road.AddComponent<SplineComponent>().spline.SetPoints({{{0, 0, 0}}, {{5, 0, 30}}, {{0, 0, 60}}});
    road.AddComponent<MeshFilter>();
    auto& mesh = road.AddComponent<SplineMeshComponent>();
    mesh.extruder.channels.push_back({FlatSlice(), {10, 1}, 30});
    return mesh;
}

// A track rebuilt from the same parts in the same places bends each road once.
TEST(SplineMeshComponent, RoadsOfTheSameSplineAndPlaceShareOneMesh) {
    Scene scene;
    SplineMeshComponent& first = Road(scene, {0, 0, 100});
    SplineMeshComponent& again = Road(scene, {0, 0, 100});
    SplineMeshComponent& elsewhere = Road(scene, {0, 0, 200});
    for (SplineMeshComponent* road : {&first, &again, &elsewhere}) {
        ASSERT_TRUE(road->RebuildImmediate());
    }
    const auto meshOf = [](SplineMeshComponent& road) { return road.GetComponent<MeshFilter>()->mesh; };
    EXPECT_EQ(meshOf(again), meshOf(first));
    EXPECT_NE(meshOf(elsewhere), meshOf(first));

    // Only the second road's spline changes. It must move to a new mesh instead of altering the
    // one it shares with the first.
    again.GetComponent<SplineComponent>()->SetPointSize(1, 2.0f);
    ASSERT_TRUE(again.RebuildImmediate());
    EXPECT_NE(meshOf(again), meshOf(first));
    EXPECT_NE(meshOf(again)->positions, meshOf(first)->positions);
}

}  // namespace
}  // namespace Engine
