/*
 * Plays touches from a script and from a random generator into TouchInput and checks what the
 * scene then lists. In every frame the player feeds its events first and the scene steps after,
 * because the step is what turns events into listed touches. Script points are in 1080 × 1920
 * units and come out halved on the 540 × 960 screen used here.
 */
#include "engine/input/ScriptPlayer.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/MonkeyPlayer.h"
#include "engine/input/TouchInput.h"

namespace Engine {
namespace {

// A quarter second is exact in binary, so adding it up hits command times such as 0.5 and 1
// without rounding error.
constexpr float FRAME = 0.25f;

/// A half-size screen (540 × 960), frames of FRAME seconds; each frame records what was listed.
struct PlayerScene {
    Scene scene;
    TouchInput& input = scene.Extension<TouchInput>();
    float now = 0;

    PlayerScene() { input.SetScreen({540, 960}, 160); }

    /// "phase@x,y" of finger 0 for each frame, or "-" when it is not listed.
    std::vector<std::string> Play(ScriptPlayer& player, int frames) {
        // Indexed by the numeric value of TouchPhase, so the order must match that enum.
        static const char* names[] = {"Began", "Moved", "Stationary", "Ended"};
        std::vector<std::string> out;
        for (int i = 0; i < frames; ++i) {
            // The clock is read before it advances, so the first frame plays time 0 and a command
            // at 0.5 falls in the third frame.
            player.Feed(now, input);
            scene.Step(FRAME);
            now += FRAME;
            std::string listed = "-";
            for (int t = 0; t < input.TouchCount(); ++t) {
                const Touch& touch = input.GetTouch(t);
                if (touch.fingerId == 0) {
                    listed = std::string(names[static_cast<int>(touch.phase)]) + "@" +
                             std::to_string(static_cast<int>(touch.position.x)) + "," +
                             std::to_string(static_cast<int>(touch.position.y));
                }
            }
            out.push_back(listed);
        }
        return out;
    }
};

ScriptPlayer Player(const char* text) {
    std::string error;
    auto script = InputScript::Parse(text, "test", &error);
    EXPECT_TRUE(script) << error;
    // An empty script stands in after a failed parse, so the test reports the error instead of
    // dereferencing nothing.
    return ScriptPlayer(script ? *script : InputScript());
}

using Frames = std::vector<std::string>;

TEST(ScriptPlayerTest, TapGoesDownAtItsTimeAndUpTheFrameAfterScaledToTheScreen) {
    PlayerScene s;
    ScriptPlayer player = Player("at 0.5 tap 1080 200");
    EXPECT_EQ(s.Play(player, 5), (Frames{"-", "-", "Began@540,100", "Ended@540,100", "-"}));
    EXPECT_TRUE(player.Done());
}

TEST(ScriptPlayerTest, DragSlidesEveryFrameAndComesUpAtItsEnd) {
    PlayerScene s;
    // The drag covers 1000 units in 1 s, 250 per frame, or 125 pixels after halving. At time 1 the
    // finger lifts at 500 in the same frame, with no separate move before it.
    ScriptPlayer player = Player("at 0 drag 0 0 1000 0 1");
    EXPECT_EQ(s.Play(player, 7),
              (Frames{"Began@0,0", "Moved@125,0", "Moved@250,0", "Moved@375,0", "Ended@500,0", "-", "-"}));
    EXPECT_TRUE(player.Done());
}

TEST(ScriptPlayerTest, DownMoveUpPlayAsWrittenAndLateCommandsWaitForTheirTime) {
    PlayerScene s;
    ScriptPlayer player = Player("at 0 down 100 100\nat 0.5 move 200 100\nat 1 up 200 100\n");
    EXPECT_EQ(s.Play(player, 3), (Frames{"Began@50,50", "Stationary@50,50", "Moved@100,50"}));
    EXPECT_FALSE(player.Done());
    // The same player and clock carry on here, so these are frames four to six, and the up at time
    // 1 falls in the fifth.
    EXPECT_EQ(s.Play(player, 3), (Frames{"Stationary@100,50", "Ended@100,50", "-"}));
    EXPECT_TRUE(player.Done());
}

TEST(MonkeyPlayerTest, SameSeedSameTouchesAllOnTheScreenAndEveryFingerComesUp) {
    const auto run = [](uint32_t seed) {
        Scene scene;
        TouchInput& input = scene.Extension<TouchInput>();
        input.SetScreen({540, 960}, 160);
        MonkeyPlayer monkey(seed);
        std::vector<float> seen;
        int began = 0;
        int ended = 0;
        // 2000 frames of 1/60 s are about 33 s of play, long enough to expect more than 50
        // presses.
        for (int frame = 0; frame < 2000; ++frame) {
            monkey.Feed(input);
            scene.Step(1.0f / 60.0f);
            for (int i = 0; i < input.TouchCount(); ++i) {
                const Touch& t = input.GetTouch(i);
                EXPECT_TRUE(t.position.x >= 0 && t.position.x < 540 && t.position.y >= 0 &&
                            t.position.y < 960);
                began += t.phase == TouchPhase::Began;
                ended += t.phase == TouchPhase::Ended;
                // Packs both coordinates into one number, so two runs can be compared as plain
                // lists.
                seen.push_back(t.position.x + t.position.y * 1000.0f);
            }
        }
        EXPECT_GT(began, 50) << monkey.Summary();
        // A gesture may be cut off by the end of the loop, so up to two fingers may lack their
        // end; a larger gap means releases were lost.
        EXPECT_LE(began - ended, 2) << "only the gestures still running at the end are down";
        return seen;
    };
    EXPECT_EQ(run(1), run(1));
    EXPECT_NE(run(1), run(2));
}

}  // namespace
}  // namespace Engine
