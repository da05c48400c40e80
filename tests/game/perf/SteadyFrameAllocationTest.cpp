// A steady frame of the game must not touch the heap: a race in full swing and the home screen idling
// reuse every buffer they have. The whole executable's operator new is counted over whole frames.
#include <gtest/gtest.h>

#include "support/AllocationCounter.h"
#include "support/game/AutopilotRace.h"
#include "support/game/FakePlatform.h"
#include "tests/game/ui/UiTestGame.h"

namespace {

using TestSupport::AllocationCounter;

constexpr int WARM_UP_FRAMES = 300;
constexpr int MEASURED_FRAMES = 300;

// Counts from the end of frame WARM_UP_FRAMES to the end of frame WARM_UP_FRAMES + MEASURED_FRAMES.
void CountFrame(int frame) {
    if (frame == WARM_UP_FRAMES) {
        AllocationCounter::Reset();
    }
    AllocationCounter::SetCounting(frame >= WARM_UP_FRAMES && frame < WARM_UP_FRAMES + MEASURED_FRAMES);
}

// The first race: one car on the road, steering, drifting and passing the track's props.
TEST(SteadyFrameAllocation, RaceFramesAllocateNothing) {
    TestSupport::FakePlatform platform;
    TestSupport::AutopilotRace race;
    int frame = 0;
    race.Play(1, [&](GamePlay::Cars::CarController&) { CountFrame(++frame); });
    AllocationCounter::SetCounting(false);
    ASSERT_GE(frame, WARM_UP_FRAMES + MEASURED_FRAMES) << "the race ended before the measured frames";
    EXPECT_EQ(AllocationCounter::Count(), 0);
}

TEST(SteadyFrameAllocation, HomeScreenFramesAllocateNothing) {
    UiTest::UiTestGame game;
    game.Boot();
    ASSERT_TRUE(game.Home().GetSceneObject().ActiveInHierarchy());
    for (int frame = 1; frame <= WARM_UP_FRAMES + MEASURED_FRAMES; ++frame) {
        game.Frame();
        CountFrame(frame);
    }
    AllocationCounter::SetCounting(false);
    EXPECT_EQ(AllocationCounter::Count(), 0);
}

}  // namespace
