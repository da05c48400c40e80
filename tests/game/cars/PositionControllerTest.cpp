/*
 * Checks the place and name labels above cars and the race records behind them. Labels are fed
 * place updates one by one, since a new place appears only after it has persisted for several of
 * them. Records are built with chosen progress and finish places, then tested for name formatting,
 * the last-place flag and sort order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/TextLabel.h"
#include "game/cars/PlayerLabelController.h"
#include "game/cars/PositionController.h"
#include "support/game/FakePlatform.h"

using GamePlay::PositionController;
using GamePlay::Cars::PlayerLabelController;

namespace {

class PositionControllerTest : public ::testing::Test {
protected:
    // The text sits on a child object and is linked by hand, because the controller writes to
    // PlaceLabel. The scene owns both objects.
    PlayerLabelController& MakeLabel() {
        Engine::SceneObject& root = scene.CreateObject("label");
        auto& label = root.AddComponent<PlayerLabelController>();
        label.PlaceLabel = &scene.CreateObject("text", &root).AddComponent<Engine::TextLabel>();
        return label;
    }
    // The default finish place of 50 sorts behind the places 1 and 2 used below, so such a record
    // counts as not yet placed.
    PositionController& MakeRecord(float percent, int finish = 50) {
        auto& record = scene.CreateObject("car").AddComponent<PositionController>();
        record.trackPercent = percent;
        record.finishPlace = finish;
        return record;
    }
    TestSupport::FakePlatform platform;
    Engine::Scene scene;
};

TEST_F(PositionControllerTest, PlayerPlaceShowsAfterFourDifferingUpdates) {
    PlayerLabelController& label = MakeLabel();
    label.Init({0, 0, 0}, true, "");
    // Three updates are one short of the four needed, so the text must still be empty.
    for (int i = 0; i < 3; ++i) {
        label.UpdateLabel({}, 2);
    }
    EXPECT_EQ(label.PlaceLabel->text, "");
    label.UpdateLabel({}, 2);
    EXPECT_EQ(label.PlaceLabel->text, "2");
    label.UpdateLabel({}, 4);
    label.UpdateLabel({}, 4);
    label.UpdateLabel({}, 2);  // back to the shown place: the count starts again
    // Without the restart, the two earlier updates with 4 would count and the label would change
    // on the second of these. The fourth one after the restart changes it.
    label.UpdateLabel({}, 4);
    label.UpdateLabel({}, 4);
    label.UpdateLabel({}, 4);
    EXPECT_EQ(label.PlaceLabel->text, "2");
    label.UpdateLabel({}, 4);
    EXPECT_EQ(label.PlaceLabel->text, "4th");
    for (int i = 0; i < 4; ++i) {
        label.UpdateLabel({}, 6);
    }
    EXPECT_EQ(label.PlaceLabel->text, "6th");
}

TEST_F(PositionControllerTest, BotLabelShowsItsNameAndNeverAPlace) {
    PlayerLabelController& label = MakeLabel();
    label.Init({0, 0, 0}, false, "<sprite=3>Zoom");
    // Twice the four updates that would change a player's label, so a bot label that reacted to
    // places would show it.
    for (int i = 0; i < 8; ++i) {
        label.UpdateLabel({}, 1);
    }
    EXPECT_EQ(label.PlaceLabel->text, "<sprite=3>Zoom");
}

TEST_F(PositionControllerTest, NamesForLabelAndResults) {
    PositionController& bot = MakeRecord(0);
    bot.countryFlag = "<sprite=5>";
    bot.userName = "TacoMaster";
    // With true the flag is wrapped in a size tag and joined directly to the name; with false it
    // keeps its size and is followed by a space.
    EXPECT_EQ(bot.GetUserName(true), "<size=8.5><sprite=5></size>TacoMaster");
    EXPECT_EQ(bot.GetUserName(false), "<sprite=5> TacoMaster");
}

TEST_F(PositionControllerTest, LastFlagFollowsTheRacingCount) {
    std::vector<PositionController*> records = {&MakeRecord(0.5f), &MakeRecord(0.4f), &MakeRecord(0),
                                                &MakeRecord(0)};
    for (size_t i = 0; i < records.size(); ++i) {
        // Two cars are racing, so only place 2 is last. Places 3 and 4 lie beyond the count and
        // must not be flagged.
        records[i]->UpdatePlace(static_cast<int>(i) + 1, 2);
    }
    EXPECT_FALSE(records[0]->isLast);
    EXPECT_TRUE(records[1]->isLast);
    EXPECT_FALSE(records[2]->isLast);
    EXPECT_FALSE(records[3]->isLast);
}

TEST_F(PositionControllerTest, StableSortsByPercentAndFinishPlace) {
    PositionController& a = MakeRecord(0.2f, 50);
    PositionController& b = MakeRecord(0.7f, 2);
    PositionController& c = MakeRecord(0.2f, 50);
    PositionController& d = MakeRecord(1.0f, 1);
    std::vector<PositionController*> list = {&a, &b, &c, &d};
    // Turns a three-way comparison into the less-than test that std::stable_sort expects.
    auto by = [](auto compare) {
        return [compare](const PositionController* x, const PositionController* y) {
            return compare(*x, *y) < 0;
        };
    };
    std::stable_sort(list.begin(), list.end(), by(PositionController::SortByPercent));
    // Progress sorts from high to low: 1.0, 0.7, then the two at 0.2. Those tie, so a stays before
    // c as in the input.
    EXPECT_EQ(list, (std::vector<PositionController*>{&d, &b, &a, &c}));
    std::stable_sort(list.begin(), list.end(), by(PositionController::SortByFinishPlace));
    EXPECT_EQ(list, (std::vector<PositionController*>{&d, &b, &a, &c}));
}

}  // namespace
