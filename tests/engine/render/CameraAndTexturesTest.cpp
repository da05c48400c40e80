/*
 * Checks which camera a scene is drawn from, where its matrices put points in clip space, and the
 * images TextureLibrary makes from a name. The camera tests build a small Scene and query it
 * directly. The texture tests create no GL context: Generate gives a result that tests false for
 * an unknown name and otherwise carries width, height and RGBA bytes, whose alpha is the fourth
 * byte of a pixel. The paint test also reads colors.json from the assets folder.
 */
#include <algorithm>
#include <cmath>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/TextureLibrary.h"

namespace Engine {
namespace {

// Cameras are switched off one at a time, so each step exposes the next choice: high and tie share
// depth 5, and low wins only once both are out. With none left the result is null.
TEST(CameraTest, MainCameraIsTheEnabledActiveOneOfHighestDepth) {
    Scene scene;
    auto& low = scene.CreateObject("low").AddComponent<Camera>();
    SceneObject& parent = scene.CreateObject("rig");
    auto& high = scene.CreateObject("high", &parent).AddComponent<Camera>();
    high.depth = 5;
    auto& tie = scene.CreateObject("tie").AddComponent<Camera>();
    tie.depth = 5;
    EXPECT_EQ(Camera::Main(scene), &high) << "ties go to the first in scene order";
    parent.SetActive(false);
    EXPECT_EQ(Camera::Main(scene), &tie) << "a camera under an inactive parent is not live";
    tie.SetEnabled(false);
    EXPECT_EQ(Camera::Main(scene), &low);
    low.SetEnabled(false);
    EXPECT_EQ(Camera::Main(scene), nullptr);
}

TEST(CameraTest, WhatLiesAheadOfTheCameraIsInFrontInClipSpace) {
    Scene scene;
    auto& camera = scene.CreateObject("cam").AddComponent<Camera>();
    camera.GetTransform().SetPosition({0, 5, -10});
    camera.GetTransform().LookAt({0, 5, 10});
    const glm::mat4 viewProjection = camera.ProjectionMatrix(0.5625f) * camera.ViewMatrix();
    auto ndc = [&](glm::vec3 p) {
        const glm::vec4 clip = viewProjection * glm::vec4(p, 1);
        // Dividing by w is valid here because these points lie ahead, where w is positive. For a
        // point behind the camera the division would flip the signs, so the last checks read w
        // from the undivided clip position.
        return glm::vec3(clip) / clip.w;
    };
    const glm::vec3 ahead = ndc({0, 5, 20});
    EXPECT_NEAR(ahead.x, 0, 1e-4f);
    EXPECT_GT(ahead.z, -1);
    EXPECT_LT(ahead.z, 1);
    EXPECT_GT(ndc({3, 5, 20}).x, 0) << "+x is to the right on screen";
    EXPECT_GT(ndc({0, 8, 20}).y, 0) << "+y is up on screen";
    EXPECT_GT((viewProjection * glm::vec4(0, 5, -30, 1)).w, -1e9f);
    // The camera stands at z = -10 looking along +z, so z = -30 is 20 units behind it.
    EXPECT_LT((viewProjection * glm::vec4(0, 5, -30, 1)).w, 0) << "behind the camera";
}

TEST(TextureLibraryTest, EveryCarColourTheGameNamesIsAPaint) {
    const char* fromEnvironment = std::getenv("DRIFT_ASSETS");
    // The environment variable wins over the path set at build time.
    const char* assets = fromEnvironment ? fromEnvironment : DRIFT_SOURCE_ASSETS;
    std::ifstream file(std::string(assets) + "/colors.json");
    ASSERT_TRUE(file) << "colors.json";
    const auto names = nlohmann::json::parse(file).at("CarColorTextures");
    ASSERT_FALSE(names.empty());
    // Starts empty, so the first colour differs from it as long as its image has pixels. Later
    // ones are compared with their direct predecessor only.
    std::vector<uint8_t> previous;
    for (const auto& name : names) {
        const auto image = TextureLibrary::Generate(name.get<std::string>());
        ASSERT_TRUE(image) << name;
        EXPECT_EQ(image->rgba.size(), static_cast<size_t>(image->width * image->height * 4));
        EXPECT_NE(image->rgba, previous) << name << " looks like the colour before it";
        previous = image->rgba;
    }
}

TEST(TextureLibraryTest, UnknownNamesAreNotGuessed) {
    for (const char* name : {"", "car_", "car_redd", "red_car", "chrome"}) {
        EXPECT_FALSE(TextureLibrary::Generate(name)) << name;
    }
    // A plain colour name is accepted, so the rejections above are not a refusal of everything.
    EXPECT_TRUE(TextureLibrary::Generate("red"));
    EXPECT_EQ(TextureLibrary::Missing().rgba.size(),
              static_cast<size_t>(TextureLibrary::SIZE * TextureLibrary::SIZE * 4));
}

// A shadow on a quad: any alpha on the image's border would show as a hard square edge (and bleed
// across the wrap), and a step inside would show as a ring.
TEST(TextureLibraryTest, SoftDiscFadesSmoothlyToAClearBorder) {
    const auto image = TextureLibrary::Generate("soft_disc");
    ASSERT_TRUE(image);
    const auto alpha = [&](int x, int y) {
        return static_cast<int>(image->rgba[(static_cast<size_t>(y) * image->width + x) * 4 + 3]);
    };
    // One index walks all four edges, which relies on the image being square.
    for (int i = 0; i < image->width; ++i) {
        EXPECT_EQ(alpha(i, 0), 0) << i;
        EXPECT_EQ(alpha(i, image->height - 1), 0) << i;
        EXPECT_EQ(alpha(0, i), 0) << i;
        EXPECT_EQ(alpha(image->width - 1, i), 0) << i;
    }
    const int middle = image->height / 2;
    EXPECT_EQ(alpha(image->width / 2, middle), 255);
    // Walks from the centre to the right edge along the middle row. Alpha may not rise, and with
    // at most 48 lost per pixel the fall from 255 to 0 takes at least six pixels.
    for (int x = image->width / 2; x + 1 < image->width; ++x) {
        EXPECT_GE(alpha(x, middle), alpha(x + 1, middle)) << x;
        EXPECT_LE(alpha(x, middle) - alpha(x + 1, middle), 48) << "a step at " << x;
    }
}

TEST(TextureLibraryTest, EdgedBandHasALineInsideEachRoadEdgeOverASeeThroughWash) {
    const auto band = TextureLibrary::Generate("edged_band");
    ASSERT_TRUE(band);
    // Alpha where a road profile's u (-0.5..0.5 across, wrapping) samples the texture.
    const auto alpha = [&](float u) {
        // Wraps u into 0..1 as a repeating texture does: -0.44 becomes 0.56 and 0.44 stays, so the
        // road's middle is column 0 and its edges meet at half the width. The min below keeps the
        // column in range when a tiny negative u rounds up to 1.
        const float wrapped = u - std::floor(u);
        const int x = std::min(static_cast<int>(wrapped * static_cast<float>(band->width)), band->width - 1);
        // Reads row 0 only, taking the band's profile from its first row.
        return static_cast<int>(band->rgba[static_cast<size_t>(x) * 4 + 3]);
    };
    for (const float side : {-1.0f, 1.0f}) {
        SCOPED_TRACE(testing::Message() << "side " << side);
        EXPECT_EQ(alpha(side * 0.44f), 255) << "the line";
        EXPECT_LT(alpha(side * 0.49f), 180) << "under the kerb";
        EXPECT_LT(alpha(side * 0.40f), 180) << "see-through beside the line";
        EXPECT_GT(alpha(side * 0.2f), alpha(side * 0.40f)) << "filling in toward the middle";
    }
    EXPECT_GT(alpha(0.0f), 200);
    EXPECT_LT(alpha(0.0f), 255) << "never quite opaque";
}

}  // namespace
}  // namespace Engine
