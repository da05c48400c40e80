// A steady frame of the game must not touch the heap: a race in full swing and the home screen idling
// reuse every buffer they have. The whole executable's operator new is counted over whole frames.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "game/cars/CarController.h"
#include "game/core/Managers.h"
#include "game/states/GameManager.h"
#include "game/states/GameOverState.h"
#include "support/AllocationCounter.h"
#include "support/game/AutopilotRace.h"
#include "support/game/FakePlatform.h"
#include "tests/game/ui/UiTestGame.h"

namespace {

using TestSupport::AllocationCounter;

// The first frames build what a race or screen keeps: pools of tweens, event lists at their largest.
constexpr int WARM_UP_FRAMES = 300;
constexpr int MEASURED_FRAMES = 300;
// Room in the fake device's record for every haptic beat of a race, so its list is not counted.
constexpr size_t HAPTICS_RECORD_ROOM = 4096;

// Counts from the end of frame WARM_UP_FRAMES to the end of frame WARM_UP_FRAMES + MEASURED_FRAMES.
void CountFrame(int frame) {
    if (frame == WARM_UP_FRAMES) {
        AllocationCounter::Reset();
    }
    AllocationCounter::SetCounting(frame >= WARM_UP_FRAMES && frame < WARM_UP_FRAMES + MEASURED_FRAMES);
}

enum class Window {
    Racing,     ///< from the warm-up to the frame the player crosses the line
    Finishing,  ///< after the crossing, while the finish plays out, up to the end screen
};

struct RaceCase {
    const char* name;
    int race;
    Window window;
};

std::ostream& operator<<(std::ostream& out, const RaceCase& c) {
    return out << c.name;
}

class SteadyRaceFrames : public ::testing::TestWithParam<RaceCase> {};

bool GameIsOver() {
    const Core::GameManager* game = Core::Managers::Game();
    return game && dynamic_cast<const Core::GameOverState*>(game->State()) != nullptr;
}

// Every frame's allocations are told apart after it has run. The frame in which the player crosses
// the line (results, slow motion, the finish camera) and the first of the end screen change state
// and may allocate; the frames between them and around them are counted.
TEST_P(SteadyRaceFrames, AllocateNothing) {
    const RaceCase& c = GetParam();
    TestSupport::FakePlatform platform;
    platform.haptics->played.reserve(HAPTICS_RECORD_ROOM);
    TestSupport::AutopilotRace race;
    int frame = 0;
    int crossedAt = 0;
    int counted = 0;
    long spentBefore = 0;
    long spent = 0;
    AllocationCounter::Reset();
    AllocationCounter::SetCounting(true);
    race.Play(c.race, [&](GamePlay::Cars::CarController& car) {
        ++frame;
        if (car.isFinished && crossedAt == 0) {
            crossedAt = frame;
        }
        const long total = AllocationCounter::Count();
        const bool racing = frame > WARM_UP_FRAMES && crossedAt == 0;
        const bool finishing = crossedAt != 0 && frame > crossedAt && !GameIsOver();
        if (c.window == Window::Racing ? racing : finishing) {
            spent += total - spentBefore;
            ++counted;
        }
        spentBefore = total;
    });
    AllocationCounter::SetCounting(false);
    ASSERT_NE(crossedAt, 0) << c.name << ": the player never crossed the line";
    ASSERT_GE(counted, MEASURED_FRAMES / 2) << c.name << ": too few frames measured";
    EXPECT_EQ(spent, 0) << c.name << ", over " << counted << " frames";
}

INSTANTIATE_TEST_SUITE_P(Races, SteadyRaceFrames,
                         ::testing::Values(RaceCase{"OneCarOnTheRoad", 1, Window::Racing},
                                           RaceCase{"BonusCoinRowsAndFever", 10, Window::Racing},
                                           RaceCase{"FourCarsDriftZonesCheckpoints", 21, Window::Racing},
                                           RaceCase{"PlatformBonusRace", 60, Window::Racing},
                                           RaceCase{"PlatformFinishPlaysOut", 15, Window::Finishing}),
                         [](const ::testing::TestParamInfo<RaceCase>& info) {
                             return std::string(info.param.name);
                         });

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
