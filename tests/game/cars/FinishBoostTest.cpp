/*
 * Checks the finish boost from two sides: how CarController turns a lane and a gauge level into
 * launch factors and a bounded top speed, and how the on-screen gauge gains, drains, freezes and
 * is drawn. The arithmetic tests call ApplyFinishBoost on a bare car and need no gauge. The gauge
 * tests share a fixture that creates the gauge on a canvas, shows it and steps the scene, since
 * the level drains and the hand moves only as frames pass.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FillGeometry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/cars/CarController.h"
#include "game/ui/misc/FinishBoostScaleController.h"

#include <algorithm>

namespace {

using GamePlay::Cars::CarController;
using UI::Misc::FinishBoostScaleController;

// Lane and gauge level go in, the last two fields are the expected results. The rows fit
// speedBoost = 0.37 + 0.63 * gauge, so a gauge of 0.5 gives 0.685, and lineFactor = lane + 1.5.
struct BoostCase {
    int line;
    float gauge;
    float speedBoost;
    float lineFactor;
};

class FinishBoostArithmetic : public ::testing::TestWithParam<BoostCase> {
protected:
    // The scene has to stay declared before the car: members initialise in this order, and the car
    // is created inside the scene.
    Engine::Scene scene;
    CarController& car = scene.CreateObject("Car").AddComponent<CarController>();
};

TEST_P(FinishBoostArithmetic, GaugeAndLaneSetTheLaunch) {
    const BoostCase c = GetParam();
    int reportedLane = 0;
    // Subscribed before the boost because the event is raised during ApplyFinishBoost. Lane 0 is
    // in no case, so an event that never comes fails the last check.
    car.OnFinishBoostFixed.Subscribe(car, [&](int lane, float) { reportedLane = lane; });
    car.ApplyFinishBoost(c.line, c.gauge);
    EXPECT_FLOAT_EQ(car.speedBoostScale, c.speedBoost);
    EXPECT_FLOAT_EQ(car.finish.finishBoostScale, c.lineFactor);
    // Lane 2 with an empty gauge gives 0.37 * 3.5 + 0.1 = 1.395.
    EXPECT_FLOAT_EQ(car.finish.finishTotalBoostScale, c.speedBoost * c.lineFactor + 0.1f);
    EXPECT_EQ(reportedLane, c.line);
}

// No tapping leaves 0.37 of the boost; a full gauge gives all of it.
INSTANTIATE_TEST_SUITE_P(Cases, FinishBoostArithmetic,
                         ::testing::Values(BoostCase{1, 0, 0.37f, 2.5f}, BoostCase{2, 0, 0.37f, 3.5f},
                                           BoostCase{3, 0, 0.37f, 4.5f}, BoostCase{3, 1, 1.0f, 4.5f},
                                           BoostCase{1, 0.5f, 0.685f, 2.5f}));

TEST(FinishBoostTopSpeed, StaysBetween4_5And5_1WhateverTheLane) {
    Engine::Scene scene;
    CarController& car = scene.CreateObject("Car").AddComponent<CarController>();
    for (float before : {3.0f, 4.4f, 4.65f, 5.0f, 5.1f, 5.6f}) {
        for (int line = 1; line <= 3; ++line) {
            // Set again for each lane, since the boost overwrites maxCarSpeed and the next lane
            // would otherwise start from an already bounded value.
            car.maxCarSpeed = before;
            car.ApplyFinishBoost(line, 1);
            EXPECT_GE(car.maxCarSpeed, 4.5f) << before << " lane " << line;
            EXPECT_LE(car.maxCarSpeed, 5.1f) << before << " lane " << line;
        }
    }
    // Inside the range the boost adds 0.2 even with an empty gauge: 4.65 becomes 4.85, below the
    // 5.1 ceiling.
    car.maxCarSpeed = 4.65f;
    car.ApplyFinishBoost(2, 0);
    EXPECT_FLOAT_EQ(car.maxCarSpeed, 4.85f);
}

// The gauge on its own canvas, shown as the jump finish begins.
class FinishBoostGauge : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::SceneObject& canvas = scene.CreateObject("Canvas");
        screen = &canvas.AddComponent<Engine::Canvas>();
        gauge = &FinishBoostScaleController::Create(canvas);
        gauge->Show();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            scene.Step(1.0f / 60);
        }
    }
    bool HandShown() const { return gauge->HelpHand->ActiveSelf(); }

    // Lowest and highest screen y (pixels, bottom-left origin) of the fill as it is drawn at `amount`.
    std::pair<float, float> FillSpanOnScreen(float amount) const {
        const Engine::UiImage& fill = *gauge->Fill;
        const Engine::UiNode node = *fill.GetComponent<Engine::RectTransform>()->Resolve();
        // Uses the gauge's own fill settings and replaces only the amount, so any level can be
        // measured without tapping or changing the gauge.
        const Engine::UiFan fan =
            Engine::FillGeometry::Build(node.localRect, glm::vec2(0), glm::vec2(1), fill.fillMethod,
                                        fill.fillOrigin, fill.fillClockwise, amount);
        // Starts inverted, so the first point replaces both ends.
        std::pair<float, float> span{1e9f, -1e9f};
        for (const glm::vec2& p : fan.points) {
            const float y = (node.toScreen * glm::vec3(p, 1.0f)).y;
            span = {std::min(span.first, y), std::max(span.second, y)};
        }
        return span;
    }

    Engine::Scene scene;
    Engine::Canvas* screen = nullptr;
    FinishBoostScaleController* gauge = nullptr;
};

// The car drives in the middle of the screen, so the gauge keeps to the right; its fill is drawn
// lying down and turned upright, and must still grow from the gauge's foot.
TEST_F(FinishBoostGauge, StandsClearOfTheCarAndFillsUpFromItsFoot) {
    glm::vec2 corners[4];
    screen->RootNode().ScreenCorners(corners);
    const float screenWidth = corners[1].x - corners[0].x;
    const Engine::UiRect bounds = gauge->GetComponent<Engine::RectTransform>()->ScreenBounds();
    EXPECT_GT(bounds.min.x, screenWidth * 0.75f);
    EXPECT_LE(bounds.Max().x, screenWidth);
    EXPECT_GT(bounds.size.y, bounds.size.x * 3.0f) << "an upright bar";

    // A full fill spans the whole bar, so its low end is the foot. The 0.35 fill must share that
    // foot and have 0.35 of the height; one growing from the top would have a higher low end.
    const auto [emptyLow, fullHigh] = FillSpanOnScreen(1.0f);
    const auto [low, high] = FillSpanOnScreen(0.35f);
    EXPECT_NEAR(low, emptyLow, 0.5f) << "the fill starts at the foot";
    EXPECT_NEAR(high - low, (fullHigh - emptyLow) * 0.35f, 0.5f);
    EXPECT_LT(emptyLow, bounds.Center().y);
}

TEST_F(FinishBoostGauge, TheHandTapsWhileTheGaugeTakesTaps) {
    const Engine::Transform& hand = gauge->HelpHand->GetTransform();
    float smallest = 1.0f;
    float largest = 0.0f;
    // Follows the extremes over 40 frames, about 0.67 seconds, so the test does not depend on
    // which frame the hand is smallest in.
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        smallest = std::min(smallest, hand.LocalScale().x);
        largest = std::max(largest, hand.LocalScale().x);
    }
    EXPECT_LT(smallest, 0.9f);
    EXPECT_GT(largest, 0.99f);
}

TEST_F(FinishBoostGauge, IsHiddenUntilShown) {
    // A second scene is needed because the fixture's own gauge has already been shown by SetUp.
    Engine::Scene other;
    Engine::SceneObject& canvas = other.CreateObject("Canvas");
    FinishBoostScaleController& fresh = FinishBoostScaleController::Create(canvas);
    EXPECT_FALSE(fresh.GetSceneObject().ActiveSelf());
}

TEST_F(FinishBoostGauge, ThreeTapsFillItAndTheHandGoesOnTheTapPast0_92) {
    EXPECT_TRUE(gauge->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(HandShown());
    gauge->AddScale();
    gauge->AddScale();
    EXPECT_FLOAT_EQ(gauge->boostScale, 0.7f);
    EXPECT_TRUE(HandShown());
    // Each tap adds 0.35, so the third would reach 1.05 and is capped at 1.
    gauge->AddScale();
    EXPECT_FLOAT_EQ(gauge->boostScale, 1.0f);
    EXPECT_FALSE(HandShown());
}

TEST_F(FinishBoostGauge, DrainsByOneHundredthAFrameAndShowsItsLevel) {
    gauge->AddScale();
    gauge->AddScale();
    gauge->AddScale();
    Frames(30);
    EXPECT_NEAR(gauge->boostScale, 0.7f, 1e-4f);
    EXPECT_NEAR(gauge->Fill->fillAmount, 0.7f, 1e-4f);
    // Another 80 frames would take 0.8 from the remaining 0.7, so this also proves that the level
    // stops at 0.
    Frames(80);
    EXPECT_FLOAT_EQ(gauge->boostScale, 0.0f);
}

TEST_F(FinishBoostGauge, FreezesAtTheBoostAndGetScaleHidesIt) {
    gauge->AddScale();
    gauge->AddScale();
    gauge->StopGainScale(2);
    EXPECT_FALSE(HandShown());
    // An unfrozen gauge would lose 0.2 in these 20 frames and read 0.5.
    Frames(20);
    EXPECT_FLOAT_EQ(gauge->boostScale, 0.7f);
    gauge->AddScale();
    EXPECT_FLOAT_EQ(gauge->boostScale, 0.7f) << "a frozen gauge takes no taps";
    EXPECT_FLOAT_EQ(gauge->GetScale(), 0.7f);
    EXPECT_FALSE(gauge->GetSceneObject().ActiveSelf());
    EXPECT_FLOAT_EQ(gauge->GetScale(), 0.7f) << "still readable once hidden";
}

}  // namespace
