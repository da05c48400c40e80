/*
 * Puts a second car at chosen spots around a fixed camera and player, steps the scene until a fade
 * has had time to settle, and reads the result from the renderer's colour and from FadeOf. Tests
 * share the layout built in SetUp and mostly just move a transform before calling Frames. Both
 * directions matter: what turns translucent, and that the colour coming back is the one the game
 * set last.
 */
#include "game/camera/OccluderFader.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Collider.h"
#include "engine/scene/Material.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/PhysicsScene.h"
#include "engine/scene/Rigidbody.h"

namespace {

using GamePlay::Camera::OccluderFader;

constexpr float FRAME = 1.0f / 60.0f;

// A camera 12 behind and 3 above the player's car at the origin, looking along +z, and a box car (body
// at the root, paint on a child) that can be put anywhere.
class OccluderFaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene.SetDrawn(true);
        scene.Extension<Engine::PhysicsScene>();
        player = &scene.CreateObject("Player");
        AddCar(*player);
        Engine::SceneObject& lens = scene.CreateObject("Camera");
        lens.GetTransform().SetPosition({0.0f, 3.0f, -12.0f});
        fader = &lens.AddComponent<OccluderFader>();
        fader->target = player;
        other = &scene.CreateObject("Opponent");
        paint = AddCar(*other);
        // This differs from the white material, so a fade that started from the material's colour
        // would show up as a blue of 1.0 instead of 0.9.
        paint->colorOverride = glm::vec4(0.2f, 0.4f, 0.9f, 1.0f);
    }

    Engine::MeshRenderer* AddCar(Engine::SceneObject& car) {
        // Kinematic bodies stay where a test puts them; otherwise gravity would pull the cars away
        // while the frames run.
        car.AddComponent<Engine::Rigidbody>().SetKinematic(true);
        car.AddComponent<Engine::BoxCollider>().SetSize({2.0f, 1.5f, 4.0f});
        // The collider is on the root and the renderer on a child, so the fader has to find its
        // way from the body in the way to the parts that are drawn.
        Engine::SceneObject& shell = scene.CreateObject(car.Name() + " shell", &car);
        auto& renderer = shell.AddComponent<Engine::MeshRenderer>();
        renderer.material = Engine::MakeMaterial("Car", glm::vec4(1.0f));
        return &renderer;
    }

    // Runs whole frames, so a time that is not a multiple of FRAME is rounded up.
    void Frames(float seconds) {
        for (float t = 0.0f; t < seconds; t += FRAME) {
            scene.Step(FRAME);
        }
    }

    Engine::Scene scene;
    Engine::SceneObject* player = nullptr;
    Engine::SceneObject* other = nullptr;
    Engine::MeshRenderer* paint = nullptr;
    OccluderFader* fader = nullptr;
};

TEST_F(OccluderFaderTest, CarBetweenCameraAndPlayerFadesAndComesBackAsItWas) {
    // The line from the lens at (0, 3, -12) to the player at the origin passes through y 1.5 at z
    // -6, exactly the centre of this box.
    other->GetTransform().SetPosition({0.0f, 1.5f, -6.0f});
    Frames(0.5f);
    EXPECT_FLOAT_EQ(fader->FadeOf(*paint), OccluderFader::FADED_ALPHA);
    EXPECT_FLOAT_EQ(paint->Color().w, OccluderFader::FADED_ALPHA);
    EXPECT_FLOAT_EQ(paint->Color().z, 0.9f) << "the fade keeps the car's own colour";
    EXPECT_FLOAT_EQ(player->GetComponentInChildren<Engine::MeshRenderer>()->Color().w, 1.0f)
        << "the player's own car never fades";

    other->GetTransform().SetPosition({12.0f, 1.0f, -6.0f});
    Frames(0.5f);
    EXPECT_FLOAT_EQ(fader->FadeOf(*paint), 1.0f);
    EXPECT_EQ(paint->colorOverride, glm::vec4(0.2f, 0.4f, 0.9f, 1.0f));
}

TEST_F(OccluderFaderTest, WhatTheLensSitsInOrBrushesFades) {
    struct Case {
        std::string name;
        glm::vec3 position;
        bool faded;
    };
    // The corner case does not contain the lens: its box starts at x 0.6 and y 3.85, roughly 1.04
    // away from the lens at (0, 3, -12), and must fade all the same. The cases share one scene, so
    // the third also needs the fade of the second to be undone within its half second.
    for (const Case& c : {Case{"around the lens", {0.0f, 3.0f, -12.0f}, true},
                          Case{"across a top corner", {1.6f, 4.6f, -11.5f}, true},
                          Case{"in front of the player", {0.0f, 1.0f, 8.0f}, false},
                          Case{"beside the view", {9.0f, 3.0f, -10.0f}, false}}) {
        other->GetTransform().SetPosition(c.position);
        Frames(0.5f);
        EXPECT_EQ(fader->FadeOf(*paint) < 1.0f, c.faded) << c.name;
    }
}

// The road the car drives on is never in the way: not where a point of the drifting car dips under its
// surface, nor where the lens's reach below a low camera crosses it.
TEST_F(OccluderFaderTest, TheGroundUnderTheCarAndTheViewNeverFades) {
    Engine::SceneObject& ground = scene.CreateObject("Road");
    // The road's top is at 0.1 + 0.5 = 0.6, while the player's box reaches down to -0.75 and the
    // view line ends at the origin. Both therefore cut into the road's box, which would make an
    // ordinary object fade.
    ground.GetTransform().SetPosition({0.0f, 0.1f, 0.0f});
    ground.AddComponent<Engine::BoxCollider>().SetSize({40.0f, 1.0f, 60.0f});
    auto& road = ground.AddComponent<Engine::MeshRenderer>();
    road.material = Engine::MakeMaterial("Road", glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
    fader->GetTransform().SetPosition({0.0f, 1.5f, -8.0f});
    Frames(0.5f);
    EXPECT_FLOAT_EQ(fader->FadeOf(road), 1.0f);
    EXPECT_FLOAT_EQ(road.Color().w, 1.0f);
}

TEST_F(OccluderFaderTest, ColourSetByTheGameDuringAFadeIsWhatComesBack) {
    other->GetTransform().SetPosition({0.0f, 1.5f, -6.0f});
    Frames(0.5f);
    // The fader already holds the old blue at this point. It has to take the new red as the colour
    // to give back, yet keep its own alpha on it while the car is still in the way.
    paint->colorOverride = glm::vec4(1.0f, 0.0f, 0.0f, 1.0f);
    Frames(0.1f);
    EXPECT_LT(paint->Color().w, 1.0f);
    EXPECT_FLOAT_EQ(paint->Color().x, 1.0f);
    other->GetTransform().SetPosition({12.0f, 1.0f, -6.0f});
    Frames(0.5f);
    EXPECT_EQ(paint->colorOverride, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
}

}  // namespace
