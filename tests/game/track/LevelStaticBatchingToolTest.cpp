/*
 * Exercises the two batching tools and the per-renderer colour on tiny one-triangle meshes. The
 * level tool is a set of static functions that run at once on a track root and keep their results
 * in static lists. The local tool and the colour are components, so they act when the scene is
 * stepped. A renderer's batched flag shows whether it was taken, and the spline mesh component
 * shows whether its road can still be extruded again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/MeshFilter.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/SplineMeshComponent.h"
#include "game/track/LevelStaticBatchingTool.h"
#include "game/track/LocalStaticBatchingTool.h"
#include "game/track/SetMPBColor.h"
#include "support/game/FakePlatform.h"

using GamePlay::Track::LevelStaticBatchingTool;
using GamePlay::Track::LocalStaticBatchingTool;

namespace {

class BatchingTest : public ::testing::Test {
protected:
    // Names the object after its material, so the same string serves for lookup and matching. The
    // z is local and adds to the parent's position. The spline mesh is there so a test can see
    // whether batching removes it.
    Engine::SceneObject& Mesh(const std::string& material, Engine::SceneObject& parent, float z = 0) {
        Engine::SceneObject& object = scene.CreateObject(material, &parent);
        object.GetTransform().SetLocalPosition({0, 0, z});
        auto& filter = object.AddComponent<Engine::MeshFilter>();
        filter.mesh->positions = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
        filter.mesh->indices = {0, 2, 1};
        object.AddComponent<Engine::MeshRenderer>().material = Engine::MakeMaterial(material, glm::vec4(1));
        object.AddComponent<Engine::SplineMeshComponent>();
        return object;
    }
    static bool Batched(Engine::SceneObject& object) {
        return object.GetComponent<Engine::MeshRenderer>()->batched;
    }

    TestSupport::FakePlatform platform;
    Engine::Scene scene;
};

TEST_F(BatchingTest, OnlyExactRoadMaterialNamesAreCollected) {
    Engine::SceneObject& root = scene.CreateObject("Track");
    Engine::SceneObject& part = scene.CreateObject("Part", &root);
    Engine::SceneObject& road = Mesh("TrackRoad", part, 20);
    // Local -10 under a parent at 20 puts this road at world z 10, ahead of its own parent.
    // Sorting by local z would also pass, but hierarchy order would not.
    Engine::SceneObject& nested = Mesh("TrackRoad", road, -10);
    Engine::SceneObject& dark = Mesh("TrackRoadDark", part);
    // These two rule out matching by prefix and matching without regard to case.
    Engine::SceneObject& similar = Mesh("TrackRoad2", part);
    Engine::SceneObject& lower = Mesh("trackroad", part);
    LevelStaticBatchingTool::CombineTrack(root);

    ASSERT_EQ(LevelStaticBatchingTool::TrackRoadList.size(), 2u);
    // Sorted along the track.
    EXPECT_EQ(LevelStaticBatchingTool::TrackRoadList[0].Get(), &nested);
    EXPECT_EQ(LevelStaticBatchingTool::TrackRoadList[1].Get(), &road);
    ASSERT_EQ(LevelStaticBatchingTool::TrackDarlList.size(), 1u);
    EXPECT_TRUE(Batched(road) && Batched(nested) && Batched(dark));
    EXPECT_FALSE(Batched(similar) || Batched(lower));
    // The removed components are looked for only after the frame has ended, when queued removals
    // are done.
    scene.EndFrame();
    // Collected roads can no longer be regenerated; the others keep their extrusion.
    EXPECT_EQ(road.GetComponent<Engine::SplineMeshComponent>(), nullptr);
    EXPECT_EQ(dark.GetComponent<Engine::SplineMeshComponent>(), nullptr);
    EXPECT_NE(similar.GetComponent<Engine::SplineMeshComponent>(), nullptr);
}

TEST_F(BatchingTest, ATrackWithoutRoadMaterialsCombinesNothing) {
    Engine::SceneObject& root = scene.CreateObject("Track");
    Mesh("Grass", root);
    // The count shows that no empty combined object is left behind when there is nothing to
    // combine.
    const size_t before = scene.ObjectCount();
    LevelStaticBatchingTool::CombineTrack(root);
    // The lists are static and outlast a track, so a run that finds nothing must still leave them
    // empty.
    EXPECT_TRUE(LevelStaticBatchingTool::TrackRoadList.empty());
    EXPECT_TRUE(LevelStaticBatchingTool::TrackDarlList.empty());
    EXPECT_EQ(scene.ObjectCount(), before);
}

TEST_F(BatchingTest, SortByZPutsNaNFirst) {
    Engine::SceneObject& a = scene.CreateObject("a");
    Engine::SceneObject& b = scene.CreateObject("b");
    a.GetTransform().SetPosition({0, 0, 5});
    b.GetTransform().SetPosition({0, 0, std::numeric_limits<float>::quiet_NaN()});
    // A plain less-than is false both ways for NaN, which would make it equal to every z and break
    // the strict ordering that std::sort requires. Putting NaN first keeps the order consistent.
    EXPECT_TRUE(LevelStaticBatchingTool::SortByZ(&b, &a));
    EXPECT_FALSE(LevelStaticBatchingTool::SortByZ(&a, &b));
    // An element must not sort before itself, another condition of a valid sort order.
    EXPECT_FALSE(LevelStaticBatchingTool::SortByZ(&a, &a));
}

TEST_F(BatchingTest, LocalBatchingSkipsNoBatchAndInactiveChildren) {
    Engine::SceneObject& root = scene.CreateObject("Scenery");
    Engine::SceneObject& kept = Mesh("Stone", root);
    Engine::SceneObject& tagged = Mesh("Stone", root);
    tagged.SetTag(LocalStaticBatchingTool::NO_BATCH_TAG);
    Engine::SceneObject& hidden = Mesh("Stone", root);
    hidden.SetActive(false);
    // This object is active itself but sits under an inactive parent, so the tool has to respect
    // the state of the whole branch.
    Engine::SceneObject& below = Mesh("Stone", hidden);
    auto& tool = root.AddComponent<LocalStaticBatchingTool>();
    tool.CombineAll = false;
    // Set before the step, since the component does its work during that frame.
    tool.RenderOrder = 3;
    scene.Step(1.0f / 60);
    EXPECT_TRUE(Batched(kept));
    EXPECT_FALSE(Batched(tagged));
    EXPECT_FALSE(Batched(hidden) || Batched(below));
    EXPECT_EQ(kept.GetComponent<Engine::MeshRenderer>()->sortingOrder, 3);
    // The tag keeps a mesh out of the batch but not out of the render order: it gets 3 like the
    // others.
    EXPECT_EQ(tagged.GetComponent<Engine::MeshRenderer>()->sortingOrder, 3);
    // The working list is emptied afterwards, so it holds no references to scene objects.
    EXPECT_TRUE(tool.gos.empty());
}

TEST_F(BatchingTest, LocalBatchingLeavesSortingOrdersWithoutARenderOrder) {
    Engine::SceneObject& root = scene.CreateObject("Scenery");
    Engine::SceneObject& stone = Mesh("Stone", root);
    // The tool below is given no render order, so this 7 has to survive batching.
    stone.GetComponent<Engine::MeshRenderer>()->sortingOrder = 7;
    root.AddComponent<LocalStaticBatchingTool>();
    scene.Step(1.0f / 60);
    EXPECT_TRUE(Batched(stone));
    EXPECT_EQ(stone.GetComponent<Engine::MeshRenderer>()->sortingOrder, 7);
}

TEST_F(BatchingTest, SetMPBColorOverridesOnlyItsRenderer) {
    Engine::SceneObject& root = scene.CreateObject("Root");
    Engine::SceneObject& a = Mesh("Shared", root);
    auto& color = a.AddComponent<GamePlay::Track::SetMPBColor>();
    color.ObjectColor = {1, 0, 0, 1};
    scene.Step(1.0f / 60);
    const auto* renderer = a.GetComponent<Engine::MeshRenderer>();
    EXPECT_EQ(renderer->Color(), glm::vec4(1, 0, 0, 1));
    // The material keeps the white it was made with. The red is held by the renderer, so another
    // renderer using the same material would not change colour.
    EXPECT_EQ(renderer->material->color, glm::vec4(1));
}

}  // namespace
