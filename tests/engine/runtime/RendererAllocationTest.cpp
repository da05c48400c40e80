// The renderer's steady state must not touch the heap: a frame that draws the same kind of scene as the
// last one reuses every buffer it has. The whole executable's operator new is counted, between the end
// of the frame's updates and the end of its drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/mesh/Primitives.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenGl.h"
#include "engine/render/RenderSettings.h"
#include "engine/runtime/GameLoop.h"
#include "engine/scene/MeshFilter.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/ParticleEmitter.h"
#include "engine/scene/TextLabel.h"
#include "engine/scene/TrailRenderer.h"
#include "support/AllocationCounter.h"

namespace Engine {
namespace {

constexpr int WARM_UP_FRAMES = 40;
constexpr int MEASURED_FRAMES = 30;

// Starts the count once the frame's updates are done; the loop's after-frame hook stops it.
class FrameProbe : public Component {
public:
    int frame = 0;
    void LateUpdate() override {
        TestSupport::AllocationCounter::SetCounting(frame >= WARM_UP_FRAMES &&
                                                    frame < WARM_UP_FRAMES + MEASURED_FRAMES);
    }
};

// Keeps the trail drawing a new ribbon every frame.
class Circler : public Component {
public:
    void Update() override {
        const float t = Time::time() * 2.0f;
        GetTransform().SetPosition({6.0f * std::cos(t), 0.1f, 6.0f * std::sin(t)});
        GetTransform().SetRotation(glm::quat(glm::vec3(0, -t, 0)));
    }
};

void BuildScene(Scene& scene, float renderScale) {
    auto& settings = scene.Extension<RenderSettings>();
    settings.dynamicScale = false;
    settings.renderScale = renderScale;
    SceneObject& eye = scene.CreateObject("Camera");
    eye.AddComponent<Camera>();
    eye.GetTransform().SetPosition({0, 12, -20});
    eye.GetTransform().LookAt({0, 0, 0}, {0, 1, 0});
    auto opaque = MakeMaterial("Opaque", {0.8f, 0.4f, 0.2f, 1});
    auto glass = std::make_shared<Material>(*MakeMaterial("Glass", {0.2f, 0.6f, 1.0f, 0.5f}));
    glass->transparent = true;
    auto box = std::make_shared<MeshData>(Primitives::Box());
    for (int i = 0; i < 60; ++i) {
        SceneObject& block = scene.CreateObject("Block");
        block.GetTransform().SetPosition(
            {static_cast<float>(i % 10) * 2 - 9, 0, static_cast<float>(i / 10) * 2});
        block.AddComponent<MeshFilter>().SetMesh(box);
        auto& renderer = block.AddComponent<MeshRenderer>();
        renderer.material = i % 3 == 0 ? MaterialRef(glass) : opaque;
        if (i % 4 == 0) {
            renderer.colorOverride = glm::vec4(0.2f, 1, 0.3f, 1);
        }
    }
    SceneObject& mover = scene.CreateObject("Mover");
    mover.AddComponent<Circler>();
    mover.AddComponent<TrailRenderer>();
    SceneObject& label = scene.CreateObject("Label");
    label.GetTransform().SetPosition({0, 3, 0});
    label.AddComponent<TextLabel>().text = "Checkpoint 3";
    auto& smoke = mover.AddComponent<ParticleEmitter>();
    smoke.emissionRate = 120;
    smoke.lifetime = 0.25f;
    smoke.Play();
}

/// Plays the scene at `renderScale` and returns the allocations counted, or -1 without a GL context.
long SteadyFrameAllocations(float renderScale) {
    Time::Reset();
    LoopSettings settings;
    settings.windowWidth = 180;
    settings.windowHeight = 320;
    settings.screenshotFile =
        (std::filesystem::temp_directory_path() / "renderer_allocation_test.png").string();
    // Past the measured frames, so the capture's own buffer is not counted.
    settings.screenshotAt = (WARM_UP_FRAMES + MEASURED_FRAMES + 5) / 60.0f;
    GameLoop loop(settings);
    BuildScene(loop.GetScene(), renderScale);
    auto& probe = loop.GetScene().CreateObject("Probe").AddComponent<FrameProbe>();
    loop.SetAfterFrame([&] {
        TestSupport::AllocationCounter::SetCounting(false);
        probe.frame++;
    });
    TestSupport::AllocationCounter::Reset();
    const int code = loop.Run();
    const long measured = TestSupport::AllocationCounter::Count();
    return code != 0 || probe.frame < WARM_UP_FRAMES + MEASURED_FRAMES ? -1 : measured;
}

TEST(RendererAllocationTest, SteadyFramesDoNotAllocate) {
    // A context that outlives the loop's keeps the GL driver loaded to the end of the program: a driver
    // unloaded earlier leaves allocations behind that leak checkers would blame on this test.
    OffscreenGl::Shared();
    // Full size draws straight into the window; below it the scene goes through an offscreen target.
    for (const float scale : {1.0f, 0.5f}) {
        const long measured = SteadyFrameAllocations(scale);
        if (measured < 0) {
            GTEST_SKIP() << "no offscreen GL context here";
        }
        EXPECT_EQ(measured, 0) << "heap allocations in " << MEASURED_FRAMES << " steady frames at scale "
                               << scale;
    }
}

}  // namespace
}  // namespace Engine
