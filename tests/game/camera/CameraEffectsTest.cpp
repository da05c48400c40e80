/*
 * Checks the effects laid over a camera's view: the field of view kick, shake, flash and speed
 * lines. The fixture steps a small scene in which the brain copies a fixed rig view to the main
 * camera and the effects alter the result. Tests ask for an effect, step frame by frame and
 * compare the camera with the rig. Slow motion, pause, nonsense amounts and an undrawn scene must
 * all leave the rig's view as it was.
 */
#include "game/camera/CameraEffects.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/camera/FxController.h"

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using GamePlay::Camera::CameraEffects;
using GamePlay::Camera::FxController;

constexpr float FRAME = 1.0f / 60.0f;
constexpr float LENS = 62.0f;

int FramesOf(float seconds) {
    return static_cast<int>(std::ceil(seconds / FRAME)) + 1;
}

// A main camera showing one fixed virtual camera (the rig's view), with the effects on it and the
// finish's slow motion beside it; the scene counts as drawn.
class CameraEffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Time and its scale are global, so values left by an earlier test are cleared before the
        // scene is built.
        Engine::Time::Reset();
        FxController::SetDefaultTimeScale();
        scene.SetDrawn(true);
        rig = &scene.CreateObject("Rig");
        // The rig is turned and off the origin, so a camera left at its default pose would not
        // pass for one showing the rig's view.
        rig->GetTransform().SetPositionAndRotation({1.0f, 2.0f, 3.0f},
                                                   Engine::QuatFromEuler({10.0f, 20.0f, 0.0f}));
        rig->AddComponent<Engine::VirtualCamera>().fieldOfView = LENS;
        Engine::SceneObject& main = scene.CreateObject("Main Camera");
        camera = &main.AddComponent<Engine::Camera>();
        brain = &main.AddComponent<Engine::CameraBrain>();
        effects = &main.AddComponent<CameraEffects>();
        fx = &scene.CreateObject("Fx").AddComponent<FxController>();
        fx->SlowmoCurves = FxController::DefaultSlowmoCurves();
        effects->Fx = fx;
        // One step lets the brain take over the rig's view before a test measures against it.
        Frames(1);
    }
    void TearDown() override {
        // The pause is global as well and would outlive a test that stopped halfway through its
        // quiet time.
        Engine::Time::SetPaused(false);
        FxController::SetDefaultTimeScale();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            scene.Step(FRAME);
        }
    }

    float Widening() const { return camera->fieldOfView - LENS; }
    /// Degrees the main camera is turned away from the rig's view.
    float Turn() const {
        // Multiplying by the inverse of the rig's rotation leaves just the extra turn, whatever
        // way the rig itself faces.
        return glm::degrees(
            glm::angle(brain->GetTransform().Rotation() * glm::inverse(rig->GetTransform().Rotation())));
    }
    /// Whether the main camera shows the rig's view untouched.
    bool Untouched() const {
        // Lens and overlay must match exactly, while the turn gets a small tolerance because it
        // goes through quaternion arithmetic.
        return camera->fieldOfView == LENS && Turn() < 1e-3f && camera->overlay.speedLines == 0.0f &&
               camera->overlay.flash == 0.0f;
    }

    Engine::Scene scene;
    Engine::SceneObject* rig = nullptr;
    Engine::Camera* camera = nullptr;
    Engine::CameraBrain* brain = nullptr;
    CameraEffects* effects = nullptr;
    FxController* fx = nullptr;
};

TEST_F(CameraEffectsTest, KickWidensFastEasesBackSlowlyAndReturnsToTheRigsLens) {
    struct Case {
        float strength;
        float peak;
    };
    // Strength scales the kick up to 1 and is capped there, so 3 peaks no higher than 1. Each pass
    // runs the kick to its end, so the next starts from the plain lens.
    for (const Case& c : {Case{1.0f, CameraEffects::FOV_KICK}, Case{0.5f, 0.5f * CameraEffects::FOV_KICK},
                          Case{3.0f, CameraEffects::FOV_KICK}}) {
        SCOPED_TRACE(c.strength);
        effects->KickFieldOfView(c.strength);
        std::vector<float> widening;
        for (int i = 0; i < FramesOf(CameraEffects::KICK_RISE + CameraEffects::KICK_FALL); ++i) {
            Frames(1);
            widening.push_back(Widening());
        }
        const auto peak = std::max_element(widening.begin(), widening.end());
        // The search starts at the peak; from the beginning it would find the small values of the
        // rise.
        const auto halfBack = std::find_if(peak, widening.end(), [&](float w) { return w < 0.5f * *peak; });
        EXPECT_NEAR(*peak, c.peak, 0.01f);
        EXPECT_LE(static_cast<float>(peak - widening.begin()) * FRAME, CameraEffects::KICK_RISE);
        // Both sides count frames: a peak at index 4 needs more than 12 further frames before the
        // widening drops below half.
        EXPECT_GT(halfBack - peak, 3 * (peak - widening.begin())) << "it goes back slower than it came";
        EXPECT_EQ(camera->fieldOfView, LENS) << "back on the rig's lens exactly";
    }
}

TEST_F(CameraEffectsTest, ShakeStaysUnderItsCapTurnsWithoutMovingAndDiesOut) {
    for (const float strength : {0.3f, 1.0f, 4.0f}) {
        SCOPED_TRACE(strength);
        // Strengths above 1 share the cap of 1, so 4 is allowed no more than SHAKE_ANGLE.
        const float cap = std::min(strength, 1.0f) * CameraEffects::SHAKE_ANGLE;
        effects->Shake(strength);
        float most = 0.0f;
        for (int i = 0; i < FramesOf(CameraEffects::SHAKE_TIME); ++i) {
            Frames(1);
            const glm::vec3 angles = glm::abs(effects->ShakeAngles());
            most = std::max({most, angles.x, angles.y, angles.z});
            // With all three axes at the cap, the length of the angle vector is the cap times the
            // square root of 3, about 1.73 times the cap.
            EXPECT_LE(Turn(), cap * std::sqrt(3.0f) + 1e-4f);
            ASSERT_EQ(brain->GetTransform().Position(), rig->GetTransform().Position())
                << "the eye never moves";
        }
        EXPECT_LE(most, cap + 1e-5f);
        // Without a lower bound, a shake that did nothing would satisfy every limit above.
        EXPECT_GT(most, 0.3f * cap) << "it does shake";
        EXPECT_TRUE(Untouched()) << "and is over";
    }
}

TEST_F(CameraEffectsTest, WeakerShakeDoesNotCutAStrongerOneShort) {
    // Records a full shake from start to end, with or without a weak one asked for after six
    // frames. The loop outlasts the shake, so the second recording also starts from rest.
    const auto record = [this](bool weakToo) {
        effects->Shake(1.0f);
        std::vector<glm::vec3> angles;
        for (int i = 0; i < FramesOf(CameraEffects::SHAKE_TIME); ++i) {
            if (weakToo && i == 6) {
                effects->Shake(0.2f);
            }
            Frames(1);
            angles.push_back(effects->ShakeAngles());
        }
        return angles;
    };
    // Exact equality also requires the shake to be repeatable: the same strength gives the same
    // angles each time it starts.
    EXPECT_EQ(record(true), record(false));
}

// A way to enter and leave a time in which effects are held back. Both functions get just the
// FxController and reach the scene through it.
struct QuietCase {
    const char* name;
    std::function<void(FxController&)> begin;
    std::function<void(FxController&)> end;
};

class QuietTimes : public CameraEffectsTest, public ::testing::WithParamInterface<QuietCase> {};

TEST_P(QuietTimes, EverythingFadesOutAndWhatIsAskedMeanwhileIsDropped) {
    // The speed lines are a lasting level and get a second to build up; the kick, flash and shake
    // asked for below run once and end by themselves.
    effects->SetSpeedLines(1.0f);
    Frames(60);
    effects->KickFieldOfView(1.0f);
    effects->Flash();
    effects->Shake(1.0f);
    Frames(3);
    // Confirms that something is showing, since fading out nothing would prove nothing.
    ASSERT_FALSE(Untouched());

    GetParam().begin(*fx);
    // The fade must finish in this many steps even in slow motion or while paused, so it cannot
    // depend on game time.
    Frames(FramesOf(CameraEffects::FADE_TIME));
    EXPECT_FALSE(effects->IsOn());
    EXPECT_TRUE(Untouched());
    effects->KickFieldOfView(1.0f);
    effects->Flash();
    effects->Shake(1.0f);
    Frames(30);
    EXPECT_TRUE(Untouched());

    GetParam().end(*fx);
    // The speed lines are not asked for again: their level is remembered through the quiet time,
    // unlike the one-time effects.
    Frames(FramesOf(CameraEffects::FADE_TIME));
    EXPECT_TRUE(effects->IsOn());
    EXPECT_GT(camera->overlay.speedLines, 0.9f) << "the speed lines come back";
    EXPECT_EQ(camera->fieldOfView, LENS) << "a kick asked for meanwhile never comes";
    EXPECT_EQ(camera->overlay.flash, 0.0f);
    EXPECT_LT(Turn(), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, QuietTimes,
    ::testing::Values(QuietCase{"SlowMotion", [](FxController& fx) { fx.FinishSlowMotion(); },
                                [](FxController& fx) {
                                    while (fx.IsSlowMotion()) {
                                        fx.GetScene().Step(FRAME);
                                    }
                                }},
                      QuietCase{"Pause", [](FxController&) { Engine::Time::SetPaused(true); },
                                [](FxController& fx) {
                                    // Long enough for the kick from before the pause to have run out.
                                    for (int i = 0; i < 90; ++i) {
                                        fx.GetScene().Step(FRAME);
                                    }
                                    Engine::Time::SetPaused(false);
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraEffectsTest, NonsenseOrAnUndrawnSceneLaysNothingOver) {
    struct Case {
        const char* name;
        float amount;
        bool drawn;
    };
    for (const Case& c :
         {Case{"NaN", NAN, true}, Case{"negative", -1.0f, true}, Case{"undrawn", 1.0f, false}}) {
        SCOPED_TRACE(c.name);
        scene.SetDrawn(c.drawn);
        effects->KickFieldOfView(c.amount);
        effects->Shake(c.amount);
        effects->SetSpeedLines(c.amount);
        // Flash takes no amount that could be nonsense, so in a drawn scene it would rightly show
        // and spoil the check.
        if (!c.drawn) {
            effects->Flash();
        }
        Frames(10);
        EXPECT_TRUE(Untouched());
    }
}

}  // namespace
