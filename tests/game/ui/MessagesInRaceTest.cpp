/*
 * Drives whole races with the autopilot and, from the callback it gets while a race runs, gathers
 * the text of active messages into two sets, one for world labels and one for screen labels. The
 * tests then ask whether an expected text turned up at some point, so a message that shows and
 * vanishes mid-race still counts. The gate label test leaves the sets aside and compares label
 * opacity with the message in its own callback.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/scene/TextLabel.h"
#include "engine/ui/UiText.h"
#include "game/cars/CarController.h"
#include "game/core/LaunchOptions.h"
#include "game/core/Managers.h"
#include "game/race/WorldManager.h"
#include "game/track/TrackCheckpoints.h"
#include "game/track/TrackManager.h"
#include "game/track/objects/CheckpointController.h"
#include "game/ui/messages/MessageManager.h"
#include "game/ui/messages/WorldMessageController.h"
#include "support/game/AutopilotRace.h"
#include "support/game/FakePlatform.h"

namespace {

/// Plays a race of the real game with the autopilot and collects every message text that shows.
class MessagesInRaceTest : public ::testing::Test {
protected:
    /// With `pushOffOnce` the car is thrown off the road once it has passed the first checkpoint.
    void Play(int race, bool pushOffOnce) {
        // Counting the push as already done when none is wanted lets one flag serve both cases.
        bool pushed = !pushOffOnce;
        const nlohmann::json result = game.Play(race, [&](GamePlay::Cars::CarController& car) {
            // The condition holds for many callbacks in a row, so the flag keeps it to one push.
            if (!pushed && car.isActive && car.lastCheckpoint == 1) {
                TestSupport::AutopilotRace::PushOff(car);
                pushed = true;
            }
            Collect();
        });
        // A null result stands for a race without an end. The ASSERT leaves just this helper, so
        // the test body still runs its own checks.
        ASSERT_FALSE(result.is_null()) << "race " << race << " did not end";
    }
    void Collect() {
        const UI::Messages::MessageManager* messages = Core::Managers::Messages();
        if (!messages) {
            return;
        }
        for (const auto& message : messages->WorldMessages) {
            // A hidden message may still hold its last text, which must not count as shown.
            if (message && message->GetSceneObject().ActiveSelf()) {
                worldTexts.insert(message->label->text);
            }
        }
        for (const auto& message : messages->UIMessages) {
            if (message && message->GetSceneObject().ActiveSelf()) {
                screenTexts.insert(message->MessageLabel->text);
            }
        }
    }

    TestSupport::FakePlatform platform;
    TestSupport::AutopilotRace game;
    std::set<std::string> worldTexts;
    std::set<std::string> screenTexts;
};

TEST_F(MessagesInRaceTest, CoinsOfTheBonusTrackPopUpTheirPoints) {
    Play(5, false);
    ASSERT_FALSE(worldTexts.empty());
    for (const std::string& text : worldTexts) {
        // Two characters are the least that "+5" needs, and they keep substr(1) from handing stoi
        // an empty string, which would throw.
        ASSERT_GE(text.size(), 2u);
        EXPECT_EQ(text[0], '+') << text;
        EXPECT_GT(std::stoi(text.substr(1)), 0) << text;
    }
}

TEST_F(MessagesInRaceTest, WinningAMultiplayerRaceSaysSo) {
    Play(3, false);
    EXPECT_EQ(screenTexts.count("胜利！"), 1u);
}

TEST_F(MessagesInRaceTest, APerfectDriftThroughAZoneSaysSo) {
    Play(26, false);
    EXPECT_EQ(screenTexts.count("完美！"), 1u);
}

// A white gate label behind the yellow message would swallow it: the labels step aside while it shows
// and come back after.
TEST_F(MessagesInRaceTest, GateLabelsStepAsideWhileAPerfectDriftShows) {
    std::vector<float> alphas;
    // Refills the shared vector from scratch. With no world, track or checkpoints it stays empty,
    // and any_of over it is then false.
    const auto gateAlphas = [&] {
        alphas.clear();
        const GamePlay::WorldManager* world = Core::Managers::World();
        const auto* track = world ? world->Track.Get() : nullptr;
        if (const auto* checkpoints = track ? track->Checkpoints() : nullptr) {
            for (const auto& checkpoint : checkpoints->Checkpoints) {
                if (checkpoint && checkpoint->CheckpointLabel) {
                    alphas.push_back(checkpoint->CheckpointLabel->color.w);
                }
            }
        }
    };
    int messageFrames = 0;
    int longestMessage = 0;
    int solidLabelFrames = 0;
    game.Play(26, [&](GamePlay::Cars::CarController&) {
        const UI::Messages::MessageManager* messages = Core::Managers::Messages();
        bool showing = false;
        for (const auto& message : messages->UIMessages) {
            showing =
                showing || (message && message->GetSceneObject().ActiveSelf() &&
                            message->MessageLabel->text == "完美！" && message->MessageLabel->Alpha() > 0.5f);
        }
        // Counts frames in an unbroken run, so a single frame without the message starts the count
        // at zero again.
        messageFrames = showing ? messageFrames + 1 : 0;
        longestMessage = std::max(longestMessage, messageFrames);
        gateAlphas();
        // A few frames for the labels to fade.
        if (messageFrames > 10 &&
            std::any_of(alphas.begin(), alphas.end(), [](float a) { return a >= 1.0f; })) {
            ++solidLabelFrames;
        }
    });
    EXPECT_GT(longestMessage, 30) << "the message showed";
    EXPECT_EQ(solidLabelFrames, 0);
    // Read once more after the race, to prove that the labels came back. The check for an empty
    // list keeps the loop below from passing with nothing to compare.
    gateAlphas();
    ASSERT_FALSE(alphas.empty());
    for (float alpha : alphas) {
        EXPECT_EQ(alpha, 1.0f) << "a gate label stayed faded after the message";
    }
}

TEST_F(MessagesInRaceTest, FallingOffWithAutoRespawnSaysRespawning) {
    // Both launch settings have to be in place before Play starts the race.
    game.Launch().cohort = "none";
    ASSERT_FALSE(game.Launch().overrides.Add("AUTO_RESPAWN=true"));
    Play(11, true);
    EXPECT_EQ(screenTexts.count("RESPAWNING..."), 1u);
}

}  // namespace
