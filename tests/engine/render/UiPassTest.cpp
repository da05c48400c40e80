/*
 * Renders small scenes offscreen and judges the UI and world text by the pixels that come back.
 * Each test builds a UiScene or a LabelScene, steps it once, has OffscreenGl draw it into an RGBA
 * buffer, and then samples single pixels with At or counts matching ones with Count. Draw call
 * counts come from the same shared context and describe the latest frame, so they have to be read
 * before another one is drawn. Without a GL context the tests are skipped.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/TextLabel.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBitmap.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSpriteLibrary.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "tests/engine/render/OffscreenGl.h"

namespace Engine {
namespace {

// Some samples below are literal pixels, such as (265, 475), so a different frame size means
// choosing them again.
constexpr int WIDTH = OffscreenGl::WIDTH;
constexpr int HEIGHT = OffscreenGl::HEIGHT;

/// Pixel at (x, y) with y counted from the bottom, like the UI.
glm::ivec4 At(const std::vector<uint8_t>& rgba, int x, int y) {
    // Rows are stored from the top, so y = 0 reads row HEIGHT - 1. Each pixel takes four bytes,
    // and x and y have to lie inside the frame.
    const size_t i = (static_cast<size_t>(HEIGHT - 1 - y) * WIDTH + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

/// Pixels in the rectangle [x0, x1) × [y0, y1) (bottom-left origin) that match `test`.
template <class Test>
int Count(const std::vector<uint8_t>& rgba, int x0, int y0, int x1, int y1, Test test) {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            n += test(At(rgba, x, y)) ? 1 : 0;
        }
    }
    return n;
}

// All three channels must be bright, which rejects pure red, green, blue and yellow; the margin
// below 255 still accepts slightly dimmed glyph edges.
bool White(const glm::ivec4& p) {
    return p.x > 200 && p.y > 200 && p.z > 200;
}

// A scene with one canvas, the parent of each element. The canvas initialiser uses scene, so the
// order of the two members matters.
struct UiScene {
    Scene scene;
    SceneObject& canvas = scene.CreateObject("Canvas");

    UiScene() { canvas.AddComponent<Canvas>(); }

    // Anchors are fractions of the canvas from its bottom left. With a zero sizeDelta the element
    // covers exactly the area between them: {0, 0.375} to {1, 0.5} is a full-width band from 37.5%
    // to 50% of the height.
    SceneObject& Element(const glm::vec2& anchorMin, const glm::vec2& anchorMax) {
        SceneObject& object = scene.CreateObject("Element", &canvas);
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetAnchors(anchorMin, anchorMax);
        rect.sizeDelta = {0, 0};
        return object;
    }
};

class UiPassTest : public testing::Test {
protected:
    // A skip here keeps the test body from running, so the bodies can use gl.Get() without
    // checking it.
    void SetUp() override {
        if (!gl.Get()) {
            GTEST_SKIP() << "no offscreen GL here: " << gl.Error();
        }
    }
    OffscreenGl& gl = OffscreenGl::Shared();
};

TEST_F(UiPassTest, ImagesAndTextDrawOverTheFrameAtTheDrawableSize) {
    UiScene ui;
    // Lower half red, a half-transparent blue band over its top quarter, white text at the top.
    ui.Element({0, 0}, {1, 0.5f}).AddComponent<UiImage>().color = {1, 0, 0, 1};
    ui.Element({0, 0.375f}, {1, 0.5f}).AddComponent<UiImage>().color = {0, 0, 1, 0.5f};
    auto& text = ui.Element({0, 0.75f}, {1, 1}).AddComponent<UiText>();
    text.text = "最佳：123";
    text.settings.fontSize = 120;
    text.settings.horizontal = UiHorizontalAlign::Center;
    text.settings.vertical = UiVerticalAlign::Middle;
    ui.scene.Step(1.0f / 60.0f);

    const std::vector<uint8_t> rgba = gl.Frame(ui.scene, "ui_pass.png");
    EXPECT_EQ(At(rgba, 135, 40), glm::ivec4(255, 0, 0, 255)) << "the red image fills the lower half";
    const glm::ivec4 blended = At(rgba, 135, 210);
    // Half of red's 255 remains and half of blue's 255 is added, about 127.5 each; the tolerance
    // of 3 allows for rounding.
    EXPECT_NEAR(blended.x, 128, 3) << "half-transparent blue blends over red";
    EXPECT_NEAR(blended.z, 128, 3);
    EXPECT_EQ(blended.w, 255) << "the frame stays opaque under see-through UI";
    EXPECT_EQ(At(rgba, 135, 300), glm::ivec4(0, 0, 0, 255)) << "nothing drawn where no element is";
    const int lit = Count(rgba, 0, 360, WIDTH, HEIGHT, White);
    EXPECT_GT(lit, 150) << "the glyphs cover pixels";
    // The limit is half the area of a full-width strip 120 pixels high, which solid glyph boxes
    // could exceed but thin strokes do not.
    EXPECT_LT(lit, WIDTH * 120 / 2) << "coverage comes from the atlas, not solid quads";
}

UiBitmap Solid(int width, int height, glm::u8vec4 colour) {
    UiBitmap bitmap = UiBitmap::Make(width, height, UiPixelFormat::RGBA8);
    for (size_t i = 0; i < bitmap.pixels.size(); i += 4) {
        // Copies the four colour bytes in one go, which relies on u8vec4 holding r, g, b, a next
        // to each other in the order of RGBA8.
        std::copy_n(&colour.x, 4, &bitmap.pixels[i]);
    }
    return bitmap;
}

// Pictures of several textures and text between them must still draw in one call, each picture from its
// own place in the atlas, and follow a picture that the game repaints or a new one that repacks the atlas.
TEST_F(UiPassTest, PicturesFromManyTexturesAndTextDrawInOneCall) {
    UiScene ui;
    UiSpriteLibrary& sprites = ui.scene.Extension<UiSystem>().Sprites();
    ASSERT_TRUE(sprites.Add("red", Solid(8, 8, {255, 0, 0, 255})));
    ASSERT_TRUE(sprites.Add("green", Solid(30, 3, {0, 255, 0, 255})));
    // "disc" is not added by this test, so the library has to supply it itself.
    const char* names[] = {"red", "green", "disc"};
    for (int i = 0; i < 3; ++i) {
        const float x = static_cast<float>(i) / 3;
        // Each picture is 0.3 wide in a column of one third, so gaps separate them and the samples
        // below fall near their centres.
        ui.Element({x, 0}, {x + 0.3f, 0.3f}).AddComponent<UiImage>().sprite = names[i];
    }
    auto& text = ui.Element({0, 0.5f}, {1, 1}).AddComponent<UiText>();
    text.text = "88";
    text.settings.fontSize = 200;
    ui.Element({0.4f, 0.9f}, {0.6f, 1}).AddComponent<UiImage>().sprite = "red";
    // Steps before drawing, so sprites and elements added since the last frame are taken in first.
    const auto draw = [&](const char* png) {
        ui.scene.Step(1.0f / 60.0f);
        return gl.Frame(ui.scene, png);
    };

    std::vector<uint8_t> rgba = draw("ui_atlas.png");
    EXPECT_EQ(gl.Get()->LastFrame().drawCalls, 1u);
    EXPECT_EQ(At(rgba, 40, 72), glm::ivec4(255, 0, 0, 255)) << "red picture";
    EXPECT_EQ(At(rgba, 130, 72), glm::ivec4(0, 255, 0, 255)) << "green picture";
    EXPECT_EQ(At(rgba, 220, 72), glm::ivec4(255, 255, 255, 255)) << "disc";
    EXPECT_EQ(At(rgba, 135, 470), glm::ivec4(255, 0, 0, 255)) << "red again, after the text";
    EXPECT_GT(Count(rgba, 0, 400, 100, HEIGHT, White), 150) << "the text between them";

    // Adding under a name already in use replaces that picture; the elements keep referring to it
    // by name and need no change.
    ASSERT_TRUE(sprites.Add("red", Solid(8, 8, {255, 255, 0, 255})));
    rgba = draw("ui_atlas_repainted.png");
    EXPECT_EQ(At(rgba, 40, 72), glm::ivec4(255, 255, 0, 255)) << "a repainted picture shows its new pixels";

    // Far larger than the other pictures, so the atlas has to be laid out anew and the places of
    // the older ones may move.
    ASSERT_TRUE(sprites.Add("big", Solid(900, 700, {0, 0, 255, 255})));
    ui.Element({0.9f, 0.9f}, {1, 1}).AddComponent<UiImage>().sprite = "big";
    rgba = draw("ui_atlas_repacked.png");
    // The older pictures are sampled again because a stale atlas position would show here as a
    // wrong colour.
    EXPECT_EQ(At(rgba, 40, 72), glm::ivec4(255, 255, 0, 255)) << "after repacking";
    EXPECT_EQ(At(rgba, 130, 72), glm::ivec4(0, 255, 0, 255));
    EXPECT_EQ(At(rgba, 265, 475), glm::ivec4(0, 0, 255, 255)) << "the new picture";
    EXPECT_EQ(gl.Get()->LastFrame().drawCalls, 1u);
}

TEST_F(UiPassTest, UiFollowsTheScreenSizeItIsDrawnAt) {
    UiScene ui;
    ui.Element({0.5f, 0}, {1, 1}).AddComponent<UiImage>().color = {0, 1, 0, 1};
    ui.scene.Step(1.0f / 60.0f);
    const std::vector<uint8_t> rgba = gl.Frame(ui.scene, "ui_pass_size.png");
    // The image's left edge lies at WIDTH / 2, so samples two pixels to either side catch a layout
    // made for another width.
    EXPECT_EQ(At(rgba, WIDTH / 2 - 2, HEIGHT / 2), glm::ivec4(0, 0, 0, 255));
    EXPECT_EQ(At(rgba, WIDTH / 2 + 2, HEIGHT / 2), glm::ivec4(0, 255, 0, 255));
    EXPECT_EQ(At(rgba, WIDTH - 1, HEIGHT - 1), glm::ivec4(0, 255, 0, 255)) << "right half up to the corner";
}

// A white label of size 2 at the origin, seen from 10 units away along -z. Tests change the label,
// camera or settings afterwards and draw again.
struct LabelScene {
    Scene scene;
    Camera& camera = scene.CreateObject("Camera").AddComponent<Camera>();
    SceneObject& labelObject = scene.CreateObject("Label");
    TextLabel& label = labelObject.AddComponent<TextLabel>();

    LabelScene() {
        // A plain black background, so every lit pixel is the label's.
        scene.Extension<RenderSettings>().sky = false;
        camera.backgroundColor = {0, 0, 0, 1};
        camera.GetTransform().SetPosition({0, 0, -10});
        label.text = "最佳 123";
        label.size = 2.0f;
        label.billboard = true;
    }
};

TEST_F(UiPassTest, WorldLabelIsDrawnWhereItStandsAndFacesTheCamera) {
    LabelScene s;
    s.scene.Step(1.0f / 60.0f);
    std::vector<uint8_t> rgba = gl.Frame(s.scene, "world_text.png");
    // Kept as the yardstick for the views below, so their limits follow the font's real coverage
    // instead of a fixed number.
    const int centre = Count(rgba, 0, HEIGHT / 2 - 30, WIDTH, HEIGHT / 2 + 30, White);
    EXPECT_GT(centre, 100) << "the label at the centre of the view shows";
    EXPECT_EQ(Count(rgba, 0, 0, WIDTH, HEIGHT / 2 - 60, White), 0) << "a line is `size` units tall";

    // Seen from the side, a billboard still shows its face; a plain label shows its edge.
    s.camera.GetTransform().SetPosition({-10, 0, 0});
    // No step is made between this move and the drawing, so the billboard has to turn to the
    // camera's current position when it is drawn.
    s.camera.GetTransform().LookAt({0, 0, 0});
    rgba = gl.Frame(s.scene, "world_text_side.png");
    EXPECT_GT(Count(rgba, 0, 0, WIDTH, HEIGHT, White), centre / 2);
    s.label.billboard = false;
    rgba = gl.Frame(s.scene, "world_text_edge.png");
    EXPECT_LT(Count(rgba, 0, 0, WIDTH, HEIGHT, White), centre / 10);
}

TEST_F(UiPassTest, WorldLabelFadesIntoTheFogLikeTheMeshesAroundIt) {
    LabelScene s;
    // At distance 1010 a size of 300 looks larger than size 2 does at 10 (about 0.30 against
    // 0.20), so an empty frame is due to fog and not to a label too small to see.
    s.label.size = 300.0f;
    s.labelObject.GetTransform().SetPosition({0, 0, 1000});
    s.scene.Step(1.0f / 60.0f);
    const std::vector<uint8_t> rgba = gl.Frame(s.scene, "world_text_fog.png");
    EXPECT_EQ(
        Count(rgba, 0, 0, WIDTH, HEIGHT, [](const glm::ivec4& p) { return p != glm::ivec4(0, 0, 0, 255); }),
        0)
        << "beyond the fog's end a label is all fog colour";
    // The counter-check: the same label at the same place must appear once fog is off.
    s.scene.Extension<RenderSettings>().fog = false;
    EXPECT_GT(Count(gl.Frame(s.scene, "world_text_nofog.png"), 0, 0, WIDTH, HEIGHT, White), 100)
        << "without fog the same label shows";
}

TEST_F(UiPassTest, WorldLabelDrawsFlagSpritesAndColourTagsInTheSameCall) {
    LabelScene s;
    s.label.text = "<sprite=5> <color=#ff0000>123</color>";
    s.scene.Step(1.0f / 60.0f);
    const std::vector<uint8_t> rgba = gl.Frame(s.scene, "world_text_flag.png");
    const int red =
        Count(rgba, 0, 0, WIDTH, HEIGHT, [](const glm::ivec4& p) { return p.x > 200 && p.y < 40; });
    // Dim edges of the red digits would also pass this test, so only the left half is searched,
    // where the flag stands.
    const int other = Count(rgba, 0, 0, WIDTH / 2, HEIGHT, [](const glm::ivec4& p) {
        return p != glm::ivec4(0, 0, 0, 255) && !(p.x > 200 && p.y < 40);
    });
    EXPECT_GT(red, 100) << "the tagged digits are red";
    EXPECT_GT(other, 100) << "the flag left of them shows its own colours";
    EXPECT_EQ(gl.Get()->LastFrame().drawCalls, 1u);
}

TEST_F(UiPassTest, SizeTagsInWorldTextAreWorldUnits) {
    LabelScene s;
    // Measures text height as the number of pixel rows holding at least one white pixel. Only the
    // text changes between calls, so each frame has to pick it up without another step.
    const auto rowsWithText = [&](const char* text) {
        s.label.text = text;
        const std::vector<uint8_t> rgba = gl.Frame(s.scene, "world_text_size.png");
        int rows = 0;
        for (int y = 0; y < HEIGHT; ++y) {
            rows += Count(rgba, 0, y, WIDTH, y + 1, White) > 0 ? 1 : 0;
        }
        return rows;
    };
    s.scene.Step(1.0f / 60.0f);
    const int plain = rowsWithText("H");
    // If the plain letter covers 40 rows, size 1 should give 20 and size 4 should give 80. The
    // tolerances cover edge rows too dim to count as white.
    EXPECT_NEAR(rowsWithText("<size=1>H</size>"), plain / 2.0, 3.0) << "size 1 is half of the label's 2";
    EXPECT_NEAR(rowsWithText("<size=4>H</size>"), plain * 2.0, 6.0);
}

}  // namespace
}  // namespace Engine
