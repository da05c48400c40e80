// The renderer draws with every pipeline state once in its first frame without a camera, so that the
// driver builds its shader variants before the game shows anything. Those draws must leave no trace:
// neither in the frame they happen in, nor in the frames after.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/mesh/Primitives.h"
#include "engine/render/Camera.h"
#include "engine/scene/Material.h"
#include "engine/scene/MeshFilter.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/ParticleEmitter.h"
#include "engine/scene/TextLabel.h"
#include "engine/scene/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "tests/engine/render/OffscreenGl.h"

namespace Engine {
namespace {

/// Something of every pass under one root: textured and plain opaque meshes, a see-through mesh,
/// particles, a trail, a world label and screen UI with an image and text.
struct EveryPass {
    Scene scene;
    SceneObject& root = scene.CreateObject("Root");
    SceneObject& mover = scene.CreateObject("Mover", &root);

    EveryPass() {
        SceneObject& eye = scene.CreateObject("Camera", &root);
        eye.AddComponent<Camera>().backgroundColor = {0.3f, 0.5f, 0.8f, 1.0f};
        eye.GetTransform().SetPosition({0, 4, -10});
        eye.GetTransform().LookAt({0, 0, 0}, {0, 1, 0});
        auto box = std::make_shared<MeshData>(Primitives::Box());
        auto painted = std::make_shared<Material>(*MakeMaterial("Painted", {1, 1, 1, 1}));
        painted->texture = "car_red";
        auto glass = std::make_shared<Material>(*MakeMaterial("Glass", {0.2f, 0.9f, 0.4f, 0.5f}));
        glass->transparent = true;
        const MaterialRef materials[] = {painted, MakeMaterial("Plain", {0.9f, 0.8f, 0.2f, 1}), glass};
        for (int i = 0; i < 3; ++i) {
            SceneObject& block = scene.CreateObject("Block", &root);
            block.GetTransform().SetPosition({static_cast<float>(i) * 2.5f - 2.5f, 0, static_cast<float>(i)});
            block.AddComponent<MeshFilter>().SetMesh(box);
            block.AddComponent<MeshRenderer>().material = materials[i];
        }
        mover.AddComponent<TrailRenderer>();
        auto& smoke = mover.AddComponent<ParticleEmitter>();
        smoke.emissionRate = 120;
        smoke.lifetime = 0.5f;
        smoke.Play();
        SceneObject& label = scene.CreateObject("Label", &root);
        label.GetTransform().SetPosition({0, 2, 0});
        auto& text = label.AddComponent<TextLabel>();
        text.text = "<sprite=3> 最佳 123";
        text.billboard = true;
        text.size = 0.6f;

        SceneObject& canvas = scene.CreateObject("Canvas", &root);
        canvas.AddComponent<Canvas>();
        SceneObject& bar = scene.CreateObject("Bar", &canvas);
        bar.AddComponent<RectTransform>().SetAnchors({0, 0.9f}, {1, 1});
        bar.GetComponent<RectTransform>()->sizeDelta = {0, 0};
        bar.AddComponent<UiImage>().color = {1, 0.5f, 0, 0.7f};
        SceneObject& line = scene.CreateObject("Score", &bar);
        line.AddComponent<RectTransform>().SetAnchors({0, 0}, {1, 1});
        line.GetComponent<RectTransform>()->sizeDelta = {0, 0};
        auto& score = line.AddComponent<UiText>();
        score.text = "得分 42";
        score.settings.fontSize = 60;
    }
    /// Moves the trail and the particles along, so each frame adds to them.
    void Step(int frame) {
        mover.GetTransform().SetPosition({static_cast<float>(frame) * 0.4f - 2.0f, 1.0f, -1.0f});
        scene.Step(1.0f / 60.0f);
    }
};

class PipelineWarmUpTest : public testing::Test {
protected:
    void SetUp() override {
        if (!gl.Get()) {
            GTEST_SKIP() << "no offscreen GL here: " << gl.Error();
        }
    }
    OffscreenGl& gl = OffscreenGl::Shared();
};

TEST_F(PipelineWarmUpTest, WarmedUpRendererDrawsTheSameFramesAsOneThatNeverWarmedUp) {
    // Renderers warm up in their first frame without a camera; `cold` never sees one.
    std::unique_ptr<Renderer> cold = gl.NewRenderer();
    std::unique_ptr<Renderer> warm = gl.NewRenderer();
    ASSERT_TRUE(cold && warm) << gl.Error();
    EveryPass s;

    // Leave a frame of another colour behind, so a clear cut short by the warm-up would show.
    Scene paint;
    paint.CreateObject("Camera").AddComponent<Camera>().backgroundColor = {1, 0, 0, 1};
    gl.Frame(*cold, paint, "warm_up_paint.png");
    s.root.SetActive(false);
    s.Step(0);
    const std::vector<uint8_t> empty = gl.Frame(*warm, s.scene, "warm_up_empty.png");
    EXPECT_GT(warm->LastFrame().warmUpDraws, 6u) << "meshes, sprites, world text and UI were all drawn";
    EXPECT_EQ(warm->LastFrame().drawCalls, 0u) << "warm-up draws do not count as showing something";
    for (size_t i = 0; i < empty.size(); i += 4) {
        ASSERT_EQ(glm::ivec4(empty[i], empty[i + 1], empty[i + 2], empty[i + 3]), glm::ivec4(0, 0, 0, 255))
            << "the empty frame is all black, pixel " << i / 4;
    }

    s.root.SetActive(true);
    for (int frame = 1; frame <= 3; ++frame) {
        s.Step(frame);
        const std::vector<uint8_t> expected = gl.Frame(*cold, s.scene, "warm_up_cold.png");
        const FrameStats coldStats = cold->LastFrame();
        const std::vector<uint8_t> actual = gl.Frame(*warm, s.scene, "warm_up_warm.png");
        EXPECT_EQ(warm->LastFrame().drawCalls, coldStats.drawCalls) << "frame " << frame;
        EXPECT_EQ(warm->LastFrame().warmUpDraws, 0u) << "the warm-up runs once";
        EXPECT_TRUE(actual == expected) << "frame " << frame << " differs after the warm-up";
    }
    EXPECT_GE(cold->LastFrame().drawCalls, 6u) << "every pass drew: three meshes, sprites, label, UI";
}

}  // namespace
}  // namespace Engine
