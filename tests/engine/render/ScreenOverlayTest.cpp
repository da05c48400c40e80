// The camera's overlay over an empty black scene under a white UI bar: a call for each part it shows,
// none otherwise; the middle stays clear, the edges light up, and the UI stays on top.
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "tests/engine/render/OffscreenGl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Engine {
namespace {

constexpr int WIDTH = OffscreenGl::WIDTH;
constexpr int HEIGHT = OffscreenGl::HEIGHT;
/// The UI bar's height, pixels from the bottom edge.
constexpr int BAR = 12;

/// Brightest channel of the pixel at (x, y), y counted from the bottom.
int Light(const std::vector<uint8_t>& rgba, int x, int y) {
    const size_t i = (static_cast<size_t>(HEIGHT - 1 - y) * WIDTH + x) * 4;
    return std::max({rgba[i], rgba[i + 1], rgba[i + 2]});
}

/// Brightest pixel of the band `inset` pixels wide along the screen edges, above the UI bar.
int EdgeLight(const std::vector<uint8_t>& rgba, int inset) {
    int best = 0;
    for (int y = BAR; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            const bool edge = x < inset || x >= WIDTH - inset || y < BAR + inset || y >= HEIGHT - inset;
            best = edge ? std::max(best, Light(rgba, x, y)) : best;
        }
    }
    return best;
}

/// Brightest pixel within `share` of the half width and half height of the middle.
int MiddleLight(const std::vector<uint8_t>& rgba, float share) {
    int best = 0;
    const int dx = static_cast<int>(share * WIDTH / 2);
    const int dy = static_cast<int>(share * HEIGHT / 2);
    for (int y = HEIGHT / 2 - dy; y < HEIGHT / 2 + dy; ++y) {
        for (int x = WIDTH / 2 - dx; x < WIDTH / 2 + dx; ++x) {
            best = std::max(best, Light(rgba, x, y));
        }
    }
    return best;
}

struct Empty {
    Scene scene;
    Camera* camera = nullptr;

    Empty() {
        auto& settings = scene.Extension<RenderSettings>();
        settings.dynamicScale = false;
        settings.sky = false;
        SceneObject& eye = scene.CreateObject("Camera");
        camera = &eye.AddComponent<Camera>();
        camera->backgroundColor = {0, 0, 0, 1};
        SceneObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        SceneObject& bar = scene.CreateObject("Bar", &canvas);
        auto& rect = bar.AddComponent<RectTransform>();
        rect.SetAnchors({0, 0}, {1, static_cast<float>(BAR) / HEIGHT});
        rect.sizeDelta = {0, 0};
        bar.AddComponent<UiImage>().color = {1, 1, 1, 1};
        scene.Step(1.0f / 60.0f);
    }
};

class ScreenOverlayTest : public testing::Test {
protected:
    void SetUp() override {
        if (!gl.Get()) {
            GTEST_SKIP() << "no offscreen GL here: " << gl.Error();
        }
    }
    OffscreenGl& gl = OffscreenGl::Shared();
};

struct OverlayCase {
    const char* name;
    float speedLines;
    float flash;
    size_t calls;
};

TEST_F(ScreenOverlayTest, ShowsAtTheEdgesUnderTheUi) {
    const OverlayCase cases[] = {
        {"none", 0.0f, 0.0f, 0},  {"nonsense is none", NAN, -1.0f, 0}, {"speed lines", 1.0f, 0.0f, 1},
        {"flash", 0.0f, 1.0f, 1}, {"both, clamped", 3.0f, 2.0f, 2},
    };
    for (const OverlayCase& c : cases) {
        SCOPED_TRACE(c.name);
        Empty s;
        s.camera->overlay.speedLines = c.speedLines;
        s.camera->overlay.flash = c.flash;
        const std::vector<uint8_t> rgba = gl.Frame(s.scene, std::string("overlay_") + c.name + ".png");
        EXPECT_EQ(gl.Get()->LastFrame().drawCalls, c.calls + 1) << "the overlay, then the UI bar";
        EXPECT_EQ(Light(rgba, WIDTH / 2, BAR / 2), 255) << "the UI draws over it";
        if (c.calls == 0) {
            EXPECT_EQ(EdgeLight(rgba, WIDTH / 2), 0);
            continue;
        }
        EXPECT_GT(EdgeLight(rgba, 20), 60) << "the edges light up";
        EXPECT_LT(MiddleLight(rgba, 0.4f), 25) << "the middle, where the car is, stays clear";
    }
}

TEST_F(ScreenOverlayTest, SpeedLinesAreThinAndMoveWithTime) {
    Empty s;
    s.camera->overlay.speedLines = 1.0f;
    const std::vector<uint8_t> first = gl.Frame(s.scene, "speed_lines.png");
    EXPECT_EQ(gl.Frame(s.scene, "speed_lines.png"), first) << "the same moment looks the same";
    // Round a circle about the middle, reaching past the clear part to the sides, streaks are crossed
    // square on: each lit stretch is one streak, a few pixels wide.
    constexpr int SAMPLES = 4000;
    constexpr float RADIUS = 0.45f * WIDTH;
    constexpr float SPACING = 6.2831853f * RADIUS / SAMPLES;
    int streaks = 0;
    int widest = 0;
    int run = 0;
    for (int i = 0; i <= SAMPLES; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / SAMPLES;
        const int x = static_cast<int>(WIDTH / 2 + RADIUS * std::cos(a));
        const int y = static_cast<int>(HEIGHT / 2 + RADIUS * std::sin(a));
        const bool lit = Light(first, x, y) > 8;
        streaks += lit && run == 0 ? 1 : 0;
        run = lit ? run + 1 : 0;
        widest = std::max(widest, run);
    }
    EXPECT_GE(streaks, 4) << "streaks all round";
    EXPECT_LE(static_cast<float>(widest) * SPACING, 5.0f) << "each of them thin";
    s.scene.Step(0.25f);
    EXPECT_NE(gl.Frame(s.scene, "speed_lines_later.png"), first) << "a quarter second on they have moved";
}

}  // namespace
}  // namespace Engine
