/*
 * Boots a four-car race and writes finish places straight into the cars and the score, so no race
 * has to be driven. Switching the UI to END_GAME then builds the finish block, and the tests read
 * its rows, headline and buttons. Finish has to come before that switch, because the table is
 * built from the places it finds. Tests that look at layout or at destroyed rows also run a frame
 * first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/cars/CarController.h"
#include "game/cars/OpponentAI.h"
#include "game/cars/PositionController.h"
#include "game/core/UserGameData.h"
#include "game/ui/misc/MultiplayerFinishBlock.h"
#include "game/ui/misc/PlayerPlaceBlock.h"
#include "tests/game/ui/UiTestGame.h"

namespace {

using UI::Misc::MultiplayerFinishBlock;
using UI::Misc::PlayerPlaceBlock;

// Race 31 races four cars: the player and three bots.
class MultiplayerFinishBlockTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.Launch().race = 31;
        // Set before Boot so that the game starts with this name. Its tags are there to show that
        // a typed name is not read as markup.
        game.platform.database->SetString("un", "Driver <color=#ff0000>One</color>");
        game.Boot();
        ASSERT_EQ(game.World().activePlayersCount, 4);
    }

    GamePlay::PositionController& Player() const { return *game.World().PlayerCar->RaceData(); }
    // Bot ids start at 1 while Opponents starts at 0, so Bot(1) is Opponents[0].
    GamePlay::PositionController& Bot(int id) const { return *game.World().Opponents[id - 1]->RaceData(); }

    // Finish places of the player and bots 1..3.
    void Finish(int player, int bot1, int bot2, int bot3) {
        // The four places should be a permutation of 1 to 4. The player's place is written twice,
        // to the car and to the score, and the two must agree.
        Player().finishPlace = player;
        Bot(1).finishPlace = bot1;
        Bot(2).finishPlace = bot2;
        Bot(3).finishPlace = bot3;
        game.Score().isFinished = true;
        game.Score().finishPlace = player;
        game.Score().isWin = player == 1;
    }

    MultiplayerFinishBlock& Block() const { return *game.End().MultiplayerFinish; }
    bool Active(const Engine::Handle<Engine::SceneObject>& object) const { return object->ActiveSelf(); }

    UiTest::UiTestGame game;
};

TEST_F(MultiplayerFinishBlockTest, RowsFollowTheFinishOrderWithPlaceSuffixes) {
    Bot(2).userName = "Дмитрий";
    Bot(3).userName = "さくら";
    // The player is third and bots 1, 2 and 3 are fourth, first and second, so the rows read bot
    // 2, bot 3, player, bot 1.
    Finish(3, 4, 1, 2);
    game.Ui().SetState(UI::MenuUIState::END_GAME);
    game.Frame();

    const auto& rows = Block().PlaceBlocks;
    ASSERT_EQ(rows.size(), 4u);
    const std::vector<std::string> places{"1", "2", "3", "4th"};
    const std::vector<std::string> names{Bot(2).GetUserName(false), Bot(3).GetUserName(false),
                                         Core::UserGameData::userName, Bot(1).GetUserName(false)};
    // Each row is 20 units narrower than the one above it.
    const float widths[] = {780, 760, 740, 720};
    for (size_t i = 0; i < rows.size(); ++i) {
        const PlayerPlaceBlock& row = *rows[i];
        const bool player = i == 2;
        EXPECT_EQ(row.PlaceLabel->text, places[i]) << i;
        // A row has two name labels and shows one of them: the player's own in the player's row,
        // the opponent's in the others.
        EXPECT_EQ(row.PlayerNameLabel->GetSceneObject().ActiveSelf(), player) << i;
        EXPECT_EQ(row.OpponentNameLabel->GetSceneObject().ActiveSelf(), !player) << i;
        EXPECT_EQ((player ? row.PlayerNameLabel : row.OpponentNameLabel)->text, names[i]) << i;
        EXPECT_FLOAT_EQ(row.GetComponent<Engine::RectTransform>()->sizeDelta.x, widths[i]) << i;
        EXPECT_EQ(row.PlaceBkg->color, row.PlaceColors[i]) << i;
        // A bot's frame has the colour of its background and so does not stand out.
        EXPECT_EQ(row.Frame->color != row.PlaceBkg->color, player)
            << "only the player's row stands out, " << i;
    }
    // The layout stacks the rows top down in that order.
    EXPECT_GT(rows[0]->GetComponent<Engine::RectTransform>()->ScreenBounds().min.y,
              rows[3]->GetComponent<Engine::RectTransform>()->ScreenBounds().min.y);
}

TEST_F(MultiplayerFinishBlockTest, NamesDrawAsGlyphsAndFlagsNeverAsBoxes) {
    Bot(1).userName = "Дмитрий";
    Bot(2).userName = "さくら";
    Bot(3).userName = "小龙";
    Finish(1, 2, 3, 4);
    game.Ui().SetState(UI::MenuUIState::END_GAME);
    game.Frame();
    for (const auto& row : Block().PlaceBlocks) {
        // Just one of the two labels is active, and its text is the one that gets drawn.
        Engine::UiText& label = row->PlayerNameLabel->GetSceneObject().ActiveSelf() ? *row->PlayerNameLabel
                                                                                    : *row->OpponentNameLabel;
        int sprites = 0;
        for (const Engine::TextGlyph& glyph : label.Layout().glyphs) {
            EXPECT_NE(glyph.kind, Engine::TextGlyph::Kind::Missing) << label.text;
            sprites += glyph.kind == Engine::TextGlyph::Kind::Sprite ? 1 : 0;
        }
        // Bots carry a flag; the player's own name is shown as typed, tags and all.
        EXPECT_EQ(sprites, row->OpponentNameLabel->GetSceneObject().ActiveSelf() ? 1 : 0) << label.text;
    }
    Engine::UiText& player = *Block().PlaceBlocks[0]->PlayerNameLabel;
    // A char32_t string counts code points, so the typed name has 33 of them and needs 33 glyphs.
    // Read as markup it would leave only the 10 of "Driver One".
    EXPECT_EQ(player.Layout().glyphs.size(), std::u32string(U"Driver <color=#ff0000>One</color>").size());
}

TEST_F(MultiplayerFinishBlockTest, HeadlineAndButtonsForAWinAndForAPlace) {
    struct Case {
        int place;
        const char* headline;
    };
    const Case cases[] = {
        {1, "<color=#FFEA00><size=90>你赢了！</size></color>"},
        {2, "<size=75>你的排名2</size><size=65>\n<color=#DB3F40>再试一次</color></size>"},
        {3, "<size=75>你的排名3</size><size=65>\n<color=#DB3F40>再试一次</color></size>"},
        {4, "<size=75>你的排名4th</size><size=65>\n<color=#DB3F40>再试一次</color></size>"},
    };
    for (const Case& c : cases) {
        // The bots share out the places the player leaves free: for place 2 they get 1, 3 and 4.
        std::vector<int> others;
        for (int place = 1; place <= 4; ++place) {
            if (place != c.place) {
                others.push_back(place);
            }
        }
        Finish(c.place, others[0], others[1], others[2]);
        // From the second case on the state is END_GAME already, so setting it again has to
        // refresh the block. The checks follow without a frame, which means the texts and buttons
        // must be right as soon as SetState returns.
        game.Ui().SetState(UI::MenuUIState::END_GAME);
        const bool win = c.place == 1;
        EXPECT_EQ(Block().MessageLabel->text, c.headline) << c.place;
        EXPECT_EQ(Active(Block().NextRaceButton), win) << c.place;
        EXPECT_EQ(Active(Block().CupIcon), win) << c.place;
        EXPECT_EQ(Active(Block().RestartButton), !win) << c.place;
        EXPECT_FALSE(Active(Block().SkipRaceButton)) << c.place;
    }
}

TEST_F(MultiplayerFinishBlockTest, SuffixesFromTheFourthPlaceOn) {
    const char* expected[] = {"", "", "", "th", "th", "th"};
    for (int place = 1; place <= 6; ++place) {
        EXPECT_EQ(Block().Suffix(place), expected[place - 1]) << place;
        // The closing "<" pins the end of the suffix: for place 2 the text must hold "2<", and
        // "2th<" would not match.
        EXPECT_NE(
            Block().PlaceMessage(place).find("你的排名" + std::to_string(place) + expected[place - 1] + "<"),
            std::string::npos);
    }
}

TEST_F(MultiplayerFinishBlockTest, ShowingTwiceLeavesOnlyTheNewTable) {
    Finish(2, 1, 3, 4);
    game.Ui().SetState(UI::MenuUIState::END_GAME);
    game.Frame();
    // A copy of the handles, since the block's own list is filled anew by the second showing.
    const auto first = Block().PlaceBlocks;
    game.Ui().SetState(UI::MenuUIState::END_GAME);
    game.Frame();
    EXPECT_EQ(Block().PlaceBlocks.size(), 4u);
    for (const auto& old : first) {
        // A handle turns false once its object is destroyed, so the old rows can be asked about
        // without touching them.
        EXPECT_FALSE(old) << "rows of the previous table are destroyed";
    }
    // Counted on the parent as well, because a row dropped from the list could still hang in the
    // table.
    EXPECT_EQ(Block().TableTransform->Children().size(), 4u);
}

TEST_F(MultiplayerFinishBlockTest, RowsBeyondThePlaceColoursTakeTheLastOne) {
    // Built by hand from the block's prefab, as the race has just four cars and cannot give a row
    // this far down.
    Engine::SceneObject& row = game.scene.Instantiate(Block().PlaceBlockPrefab, Block().TableTransform.Get());
    PlayerPlaceBlock& block = *row.GetComponent<PlayerPlaceBlock>();
    block.PlaceColors = {glm::vec4(1, 0, 0, 1), glm::vec4(0, 1, 0, 1)};
    // The index starts at 0, so 5 is the sixth row and reads "6th". With two colours there is no
    // entry 5, and the second one is used.
    block.Init(5, Bot(1));
    EXPECT_EQ(block.PlaceBkg->color, glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(block.PlaceLabel->text, "6th");
    EXPECT_FLOAT_EQ(row.GetComponent<Engine::RectTransform>()->sizeDelta.x, PlayerPlaceBlock::ROW_WIDTH);
}

}  // namespace
