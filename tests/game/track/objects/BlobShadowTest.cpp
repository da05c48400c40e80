#include "game/track/objects/BlobShadow.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Collider.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/PhysicsScene.h"

namespace {

using GamePlay::TrackObjects::BlobShadow;

constexpr float FRAME = 1.0f / 60.0f;
constexpr uint32_t GROUND_LAYER = 3;

// A flat road, its top at y = 0, and a block resting a little above it.
class BlobShadowTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene.SetDrawn(true);
        scene.Extension<Engine::PhysicsScene>();
        Engine::SceneObject& road = scene.CreateObject("Road");
        road.SetLayer(GROUND_LAYER);
        road.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
        road.AddComponent<Engine::BoxCollider>().SetSize({100.0f, 1.0f, 100.0f});
        block = &scene.CreateObject("Block");
        block->GetTransform().SetPosition({0.0f, 0.5f, 0.0f});
        shadow = &block->AddComponent<BlobShadow>();
        shadow->groundMask = 1u << GROUND_LAYER;
        // The physics knows the new road from the step after it was made.
        scene.Step(FRAME);
        scene.Step(FRAME);
    }

    const Engine::MeshRenderer& Disc() const { return *shadow->Disc()->GetComponent<Engine::MeshRenderer>(); }
    glm::vec3 DiscAt() const { return shadow->Disc()->GetTransform().Position(); }

    Engine::Scene scene;
    Engine::SceneObject* block = nullptr;
    BlobShadow* shadow = nullptr;
};

// A block at rest casts its ray once; the shadow must still follow it when it is knocked away, and show
// again when the block comes back after being switched off.
TEST_F(BlobShadowTest, ARestingShadowFollowsItsObjectOnceItMoves) {
    EXPECT_TRUE(Disc().IsActiveAndEnabled());
    EXPECT_NEAR(DiscAt().x, 0.0f, 1e-4f);
    EXPECT_NEAR(DiscAt().y, 0.0f, 0.1f) << "on the road under the block";

    scene.Step(FRAME);
    block->GetTransform().SetPosition({6.0f, 0.5f, 3.0f});
    scene.Step(FRAME);
    EXPECT_NEAR(DiscAt().x, 6.0f, 1e-4f);
    EXPECT_NEAR(DiscAt().z, 3.0f, 1e-4f);

    block->SetActive(false);
    scene.Step(FRAME);
    block->SetActive(true);
    scene.Step(FRAME);
    EXPECT_TRUE(Disc().IsActiveAndEnabled()) << "a block switched back on has its shadow again";
}

TEST_F(BlobShadowTest, AShadowFadesWithHeightAndIsGoneHighUp) {
    const float resting = Disc().Color().w;
    block->GetTransform().SetPosition({0.0f, 0.5f + BlobShadow::FADE_HEIGHT * 0.5f, 0.0f});
    scene.Step(FRAME);
    EXPECT_LT(Disc().Color().w, resting);
    EXPECT_TRUE(Disc().IsActiveAndEnabled());
    block->GetTransform().SetPosition({0.0f, 0.5f + BlobShadow::FADE_HEIGHT * 1.5f, 0.0f});
    scene.Step(FRAME);
    EXPECT_FALSE(Disc().IsActiveAndEnabled());
}

}  // namespace
