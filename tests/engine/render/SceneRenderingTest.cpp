// What the renderer does with the scene as a whole: repeated props drawn as instances keep their own
// colours and places, a scene drawn below full size still fills the window under a full-size UI, and a
// glint shows only on what asks for one.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/mesh/Primitives.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/MeshFilter.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "tests/engine/render/OffscreenGl.h"

namespace Engine {
namespace {

constexpr int WIDTH = OffscreenGl::WIDTH;
constexpr int HEIGHT = OffscreenGl::HEIGHT;

/// Pixel at (x, y) with y counted from the bottom.
glm::ivec3 At(const std::vector<uint8_t>& rgba, int x, int y) {
    const size_t i = (static_cast<size_t>(HEIGHT - 1 - y) * WIDTH + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
}

/// Three unlit boxes in a row, each a separate copy of one box mesh, one material and their own colours;
/// a white UI bar along the bottom edge.
struct Boxes {
    Scene scene;

    explicit Boxes(float renderScale, int multisamples = 1) {
        auto& settings = scene.Extension<RenderSettings>();
        settings.dynamicScale = false;
        settings.renderScale = renderScale;
        settings.multisamples = multisamples;
        settings.sky = false;
        SceneObject& eye = scene.CreateObject("Camera");
        eye.AddComponent<Camera>().backgroundColor = {0, 0, 0, 1};
        eye.GetTransform().SetPosition({0, 0, -10});
        eye.GetTransform().LookAt({0, 0, 0}, {0, 1, 0});
        auto flat = std::make_shared<Material>(*MakeMaterial("Flat", {1, 1, 1, 1}));
        flat->unlit = true;
        const glm::vec4 colours[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
        for (int i = 0; i < 3; ++i) {
            SceneObject& box = scene.CreateObject("Box");
            box.GetTransform().SetPosition({static_cast<float>(i - 1) * 1.5f, 0, 0});
            box.AddComponent<MeshFilter>().SetMesh(std::make_shared<MeshData>(Primitives::Box()));
            auto& renderer = box.AddComponent<MeshRenderer>();
            renderer.material = flat;
            renderer.colorOverride = colours[i];
        }
        SceneObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        SceneObject& bar = scene.CreateObject("Bar", &canvas);
        auto& rect = bar.AddComponent<RectTransform>();
        // 12 pixels tall: its top edge falls on a pixel boundary.
        rect.SetAnchors({0, 0}, {1, 0.025f});
        rect.sizeDelta = {0, 0};
        bar.AddComponent<UiImage>().color = {1, 1, 1, 1};
        scene.Step(1.0f / 60.0f);
    }
};

/// A lit grey ball facing the camera, with the sun behind the camera, of the given material.
struct Ball {
    Scene scene;

    explicit Ball(const Material& look) {
        auto& settings = scene.Extension<RenderSettings>();
        settings.dynamicScale = false;
        settings.sky = false;
        settings.fog = false;
        settings.lightDirection = {0.6f, -0.6f, 1.0f};
        SceneObject& eye = scene.CreateObject("Camera");
        eye.AddComponent<Camera>().backgroundColor = {0, 0, 0, 1};
        eye.GetTransform().SetPosition({0, 0, -6});
        eye.GetTransform().LookAt({0, 0, 0}, {0, 1, 0});
        SceneObject& ball = scene.CreateObject("Ball");
        ball.AddComponent<MeshFilter>().SetMesh(std::make_shared<MeshData>(Primitives::Sphere(1.0f, 24, 32)));
        ball.AddComponent<MeshRenderer>().material = std::make_shared<Material>(look);
        scene.Step(1.0f / 60.0f);
    }
};

/// Where the brightest pixel of a frame lies (y from the bottom), and its sum of channels.
struct Brightest {
    glm::ivec2 at{0, 0};
    int sum = -1;

    explicit Brightest(const std::vector<uint8_t>& rgba) {
        for (int y = 0; y < HEIGHT; ++y) {
            for (int x = 0; x < WIDTH; ++x) {
                const glm::ivec3 c = At(rgba, x, y);
                if (c.x + c.y + c.z > sum) {
                    sum = c.x + c.y + c.z;
                    at = {x, y};
                }
            }
        }
    }
};

class SceneRenderingTest : public testing::Test {
protected:
    void SetUp() override {
        if (!gl.Get()) {
            GTEST_SKIP() << "no offscreen GL here: " << gl.Error();
        }
    }
    OffscreenGl& gl = OffscreenGl::Shared();
};

TEST_F(SceneRenderingTest, CopiesOfOneMeshDrawInOneCallWithTheirOwnColours) {
    Boxes boxes(1.0f);
    const std::vector<uint8_t> rgba = gl.Frame(boxes.scene, "instanced_boxes.png");
    const int y = HEIGHT / 2;
    const int step = static_cast<int>(WIDTH * 0.19f);
    EXPECT_EQ(At(rgba, WIDTH / 2 - step, y), glm::ivec3(255, 0, 0)) << "left";
    EXPECT_EQ(At(rgba, WIDTH / 2, y), glm::ivec3(0, 255, 0)) << "middle";
    EXPECT_EQ(At(rgba, WIDTH / 2 + step, y), glm::ivec3(0, 0, 255)) << "right";
    EXPECT_EQ(gl.Get()->LastFrame().drawCalls, 2u) << "one call for the boxes, one for the UI";
}

TEST_F(SceneRenderingTest, ASmallerSceneFillsTheWindowUnderAFullSizeUi) {
    struct Case {
        float asked;
        float drawn;
    };
    const Case cases[] = {{1.0f, 1.0f}, {0.5f, 0.5f}, {0.3f, 0.3f}, {0.1f, 0.25f}, {2.0f, 1.0f}, {NAN, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.asked);
        Boxes boxes(c.asked);
        const std::vector<uint8_t> rgba = gl.Frame(boxes.scene, "scaled_boxes.png");
        EXPECT_NEAR(gl.Get()->LastFrame().renderScale, c.drawn, 0.01f);
        EXPECT_EQ(At(rgba, WIDTH / 2, HEIGHT / 2), glm::ivec3(0, 255, 0))
            << "the scene is stretched over all";
        EXPECT_EQ(At(rgba, WIDTH / 2, 12), glm::ivec3(0, 0, 0)) << "the UI bar ends sharp, a pixel above it";
        EXPECT_EQ(At(rgba, WIDTH / 2, 11), glm::ivec3(255, 255, 255));
        EXPECT_EQ(At(rgba, 4, HEIGHT - 4), glm::ivec3(0, 0, 0));
    }
}

TEST_F(SceneRenderingTest, MultisampledSceneSmoothsEdgesAtFullSizeAndBelow) {
    // Pixels along a row through the boxes that are neither background nor a box's own colour.
    const auto blended = [](const std::vector<uint8_t>& rgba) {
        int count = 0;
        for (int x = 0; x < WIDTH; ++x) {
            const glm::ivec3 c = At(rgba, x, HEIGHT / 2);
            count += (c.x % 255 != 0 || c.y % 255 != 0 || c.z % 255 != 0) ? 1 : 0;
        }
        return count;
    };
    for (const float scale : {1.0f, 0.5f}) {
        SCOPED_TRACE(testing::Message() << "scale " << scale);
        Boxes sharp(scale, 1);
        Boxes smooth(scale, 4);
        const std::vector<uint8_t> plain = gl.Frame(sharp.scene, "sharp_boxes.png");
        const std::vector<uint8_t> rgba = gl.Frame(smooth.scene, "smooth_boxes.png");
        EXPECT_EQ(At(rgba, WIDTH / 2, HEIGHT / 2), glm::ivec3(0, 255, 0)) << "the scene fills the window";
        EXPECT_EQ(At(rgba, WIDTH / 2, 11), glm::ivec3(255, 255, 255)) << "the UI draws over it";
        if (scale == 1.0f) {
            EXPECT_EQ(blended(plain), 0) << "without samples, edges are hard";
        }
        EXPECT_GT(blended(rgba), blended(plain)) << "samples blend the edges";
    }
}

TEST_F(SceneRenderingTest, AGlintShowsOnlyOnAMaterialWithSpecular) {
    Material plain = *MakeMaterial("Grey", {0.5f, 0.5f, 0.5f, 1});
    Material looser = plain;
    looser.shininess = 2;
    Material glossy = plain;
    glossy.specular = 1;
    glossy.shininess = 40;
    Ball plainBall(plain), looserBall(looser), glossyBall(glossy);
    const std::vector<uint8_t> matte = gl.Frame(plainBall.scene, "matte_ball.png");
    EXPECT_EQ(gl.Frame(looserBall.scene, "matte_ball_loose.png"), matte)
        << "without a strength, shininess changes nothing";
    const std::vector<uint8_t> shiny = gl.Frame(glossyBall.scene, "shiny_ball.png");
    const Brightest spot(shiny);
    EXPECT_GT(spot.sum, Brightest(matte).sum + 150) << "a near-white spot where the sun mirrors";
    EXPECT_LT(spot.at.x, WIDTH / 2) << "toward the sun, which shines from the upper left";
    EXPECT_GT(spot.at.y, HEIGHT / 2);
    // Across the ball from the spot, the tight highlight all but vanishes.
    const int x = WIDTH / 2 + WIDTH / 8;
    const int y = HEIGHT / 2 - WIDTH / 8;
    const glm::ivec3 away = At(shiny, x, y) - At(matte, x, y);
    EXPECT_LE(std::max({away.x, away.y, away.z}), 2);
    EXPECT_EQ(At(shiny, 2, 2), glm::ivec3(0, 0, 0)) << "the background stays as it was";
}

}  // namespace
}  // namespace Engine
