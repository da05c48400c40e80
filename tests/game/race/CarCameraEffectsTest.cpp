/*
 * Tests the camera effects in two ways. Tables check the static functions that turn speed, boost,
 * impulse and air time into strengths from 0 to 1. Then whole races are played by the autopilot,
 * with Watch called back during Play to gather peaks and flags from the live camera, which are
 * checked once the race has ended.
 */
#include "game/race/CarCameraEffects.h"

#include "engine/camera/CameraBrain.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraEffects.h"
#include "game/camera/CameraManager.h"
#include "game/camera/FxController.h"
#include "game/cars/CarController.h"
#include "game/core/Managers.h"
#include "game/race/WorldManager.h"
#include "support/game/AutopilotRace.h"
#include "support/game/FakePlatform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using GamePlay::CarCameraEffects;
using GamePlay::Camera::CameraEffects;

TEST(CarCameraEffects, SpeedLinesComeWithTopSpeedAndMostlyWithTheBoost) {
    struct Case {
        const char* name;
        float speed, topSpeed, boost;
        float lines;
    };
    // Two parts add up: 0.35 for being at top speed and up to 0.65 for the boost, in proportion to
    // the full boost. Half the boost at top speed gives 0.35 + 0.325 = 0.675, and a full boost
    // below top speed gives 0.65 alone. A top speed of 0 and NaN inputs must give 0, not NaN.
    const Case cases[] = {
        {"cornering", 4.0f, 5.0f, 0.0f, 0.0f},
        {"at top speed, faint", 5.0f, 5.0f, 0.0f, 0.35f},
        {"half the full boost", 5.0f, 5.0f, 0.4f, 0.675f},
        {"full boost", 5.6f, 5.0f, CarCameraEffects::LINES_FULL_BOOST, 1.0f},
        {"more than full", 7.0f, 5.0f, 1.2f, 1.0f},
        {"boost out of a corner", 3.0f, 5.0f, 0.8f, 0.65f},
        {"no top speed", 5.0f, 0.0f, 0.0f, 0.0f},
        {"NaN", NAN, 5.0f, NAN, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(CarCameraEffects::SpeedLineAmount(c.speed, c.topSpeed, c.boost), c.lines, 1e-4f)
            << c.name;
    }
}

TEST(CarCameraEffects, OnlyHardHitsAndLandingsShakeAndNoneBeyondFull) {
    struct Case {
        const char* name;
        // A plain function pointer lets hits and landings share one table.
        float (*strength)(float);
        float value;
        float expected;
    };
    // Hits jump from 0 to 0.2 at the hard-hit threshold, so the weakest shake is still noticeable,
    // then rise to 1 and stay there. NaN must come out as 0; a NaN result would fail the
    // comparison below.
    const Case cases[] = {
        {"a nudge", CarCameraEffects::HitStrength, 30.0f, 0.0f},
        {"a hard hit is felt at once", CarCameraEffects::HitStrength, CarCameraEffects::HARD_HIT_IMPULSE,
         0.2f},
        {"full", CarCameraEffects::HitStrength, CarCameraEffects::FULL_HIT_IMPULSE, 1.0f},
        {"a crash", CarCameraEffects::HitStrength, 1600.0f, 1.0f},
        {"NaN impulse", CarCameraEffects::HitStrength, NAN, 0.0f},
        {"a hop over a kerb", CarCameraEffects::LandingStrength, 0.3f, 0.0f},
        {"a drop to a lower road", CarCameraEffects::LandingStrength, 1.3f, 0.65f},
        {"the jump finish", CarCameraEffects::LandingStrength, 3.7f, 1.0f},
        {"NaN air time", CarCameraEffects::LandingStrength, NAN, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.strength(c.value), c.expected, 1e-4f) << c.name;
    }
}

struct RaceCase {
    const char* name;
    int race;
    bool jumpFinish;
};

// Plays one attempt of a real race, drawn, and watches what the effects lay over the main camera.
class EffectsRace : public ::testing::TestWithParam<RaceCase> {
protected:
    // Peaks keep the largest value seen. The flags are sticky: those starting false stay true
    // after one sighting, those starting true stay false after one bad frame.
    void Watch(const GamePlay::Cars::CarController& car) {
        const auto* cameras = Core::Managers::Cam();
        const auto* world = Core::Managers::World();
        const CameraEffects* effects = cameras ? cameras->Effects.Get() : nullptr;
        const GamePlay::Camera::FxController* fx = world ? world->Fx.Get() : nullptr;
        // Frames without the effects or the fx controller are skipped. If that were the whole
        // race, the peaks would stay 0 and the test would fail.
        if (!effects || !fx) {
            return;
        }
        const float kick = effects->FieldOfViewKick();
        const float shake = glm::length(effects->ShakeAngles());
        const bool quiet =
            kick == 0.0f && shake == 0.0f && effects->SpeedLines() == 0.0f && effects->FlashAmount() == 0.0f;
        // Counts consecutive frames only, so each slow motion gets its own time to fade out before
        // quiet is demanded.
        slowFrames = fx->IsSlowMotion() ? slowFrames + 1 : 0;
        // Real seconds into slow motion, at 1/60 s a frame.
        if (slowFrames > CameraEffects::FADE_TIME * 60.0f + 1.0f) {
            quietInSlowMotion = quietInSlowMotion && quiet;
        }
        sawSlowMotion = sawSlowMotion || slowFrames > 0;
        mostKick = std::max(mostKick, kick);
        mostShake = std::max(mostShake, shake);
        mostLines = std::max(mostLines, effects->SpeedLines());
        mostFlash = std::max(mostFlash, effects->FlashAmount());
        kickedInFinishBoost = kickedInFinishBoost || (car.finish.isFinishBoost && kick > 0.0f);
        shookAfterLanding = shookAfterLanding || (car.finish.isFinishLanded && shake > 0.0f);
        const Engine::CameraBrain* brain = cameras->CamBrain.Get();
        const auto* camera = brain ? brain->GetComponent<Engine::Camera>() : nullptr;
        // A missing brain or camera also clears the flag. The null check on camera comes first
        // because the brain is read after it, and a camera is only found through a brain.
        lensFollowsKick = lensFollowsKick && camera &&
                          std::abs(camera->fieldOfView - brain->Output().fieldOfView - kick) < 1e-3f;
    }

    // Declared before the game, so the platform exists when the race is set up and is destroyed
    // after it.
    TestSupport::FakePlatform platform;
    TestSupport::AutopilotRace game;
    int slowFrames = 0;
    bool sawSlowMotion = false;
    bool quietInSlowMotion = true;
    bool kickedInFinishBoost = false;
    bool shookAfterLanding = false;
    bool lensFollowsKick = true;
    float mostKick = 0.0f;
    float mostShake = 0.0f;
    float mostLines = 0.0f;
    float mostFlash = 0.0f;
};

TEST_P(EffectsRace, FeverDriftsAndFinishShowAndSlowMotionStaysQuiet) {
    const RaceCase& c = GetParam();
    if (c.jumpFinish) {
        // The override has to be in place before Play starts the race. Add must return a false
        // value, or the test ends here.
        ASSERT_FALSE(game.Launch().overrides.Add("END_LEVEL_JUMP=true"));
    }
    game.GetScene().SetDrawn(true);
    const nlohmann::json report =
        game.Play(c.race, [this](GamePlay::Cars::CarController& car) { Watch(car); });
    // Checked before any key is read, since a null report has none.
    ASSERT_FALSE(report.is_null()) << "the race did not end";
    // Without at least one fever and one perfect drift, the kick and flash checks below would have
    // nothing to measure.
    ASSERT_GT(report["fevers"].get<int>(), 0);
    ASSERT_GT(report["perfectDrifts"].get<int>(), 0);
    // The tolerance works both ways: the kick has to reach its full size and must not add up
    // beyond it.
    EXPECT_NEAR(mostKick, CameraEffects::FOV_KICK, 0.1f) << "a fever's kick";
    EXPECT_GT(mostFlash, 0.9f) << "a perfect drift's flash";
    EXPECT_GT(mostLines, 0.5f) << "speed lines in the boost";
    // Each of the three axes may reach SHAKE_ANGLE, so the length of the vector is at most that
    // times the square root of 3.
    EXPECT_LE(mostShake, CameraEffects::SHAKE_ANGLE * std::sqrt(3.0f));
    EXPECT_TRUE(lensFollowsKick) << "the lens is the rig's plus the kick, every frame";
    EXPECT_TRUE(sawSlowMotion);
    EXPECT_TRUE(quietInSlowMotion);
    if (c.jumpFinish) {
        EXPECT_TRUE(kickedInFinishBoost) << "the launch kicks once normal time is back";
        EXPECT_TRUE(shookAfterLanding) << "the landing after the long jump shakes";
    }
}

// Both cases play race 21 and differ only in the finish. The names become part of the test names,
// so they must be unique and use only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, EffectsRace,
                         ::testing::Values(RaceCase{"PlatformFinish", 21, false},
                                           RaceCase{"JumpFinish", 21, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
