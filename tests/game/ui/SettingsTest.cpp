/*
 * Boots the game to its home screen, taps the settings controls as a player would and follows each
 * change to the places it has to reach: the icon or label, the live value and the saved data. The
 * settings buttons sit in a menu folded behind a gear, so those tests tap the gear and wait 0.45 s
 * before they go on. Name and colour controls are outside that menu and are used directly. The
 * last two tests fill the database before booting, to see what is loaded.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Time.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiInputField.h"
#include "engine/ui/UiText.h"
#include "game/cars/CarController.h"
#include "game/cars/CarSkinController.h"
#include "game/cars/PositionController.h"
#include "game/core/Platform.h"
#include "game/core/UserGameData.h"
#include "game/services/VibroManager.h"
#include "game/track/ColorManager.h"
#include "game/ui/UiFactory.h"
#include "game/ui/UiIcons.h"
#include "game/ui/misc/AudioSwitchButton.h"
#include "game/ui/misc/CarColorSelect.h"
#include "game/ui/misc/HapticButton.h"
#include "game/ui/misc/PlayerNameInput.h"
#include "game/ui/misc/PrivacyButton.h"
#include "game/ui/misc/SettingsBlockController.h"
#include "tests/game/ui/UiTestGame.h"

namespace {

using Core::UserGameData;

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override { game.Boot(); }

    Engine::SceneObject& Find(const char* path) const {
        Engine::SceneObject* object = game.Home().ButtonsBlock->Find(path);
        // An EXPECT does not stop the test, so a wrong path is reported here by name just before
        // the null pointer is used.
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }
    UI::Misc::SettingsBlockController& Settings() const {
        return *Find("Settings").GetComponent<UI::Misc::SettingsBlockController>();
    }
    Engine::SceneObject& Gear() const { return Find("Settings/SettingsButton"); }
    Engine::SceneObject& Haptic() const { return Find("Settings/HapticButton"); }
    UI::Misc::CarColorSelect& Colors() const {
        return *Find("CarColorSelect").GetComponent<UI::Misc::CarColorSelect>();
    }
    Engine::UiInputField& NameField() const {
        return *Find("PlayerNameInput").GetComponent<Engine::UiInputField>();
    }
    float GearAngle() const { return Settings().SettingsButtonIcon->GetTransform().LocalEulerAngles().z; }
    // Gives an empty string when the car has no body or material, so a comparison with a texture
    // name fails instead of crashing.
    std::string CarTexture() const {
        const auto& body = game.World().PlayerCar->CarSkin()->CarBody;
        return body && body->material ? body->material->texture : std::string();
    }

    UiTest::UiTestGame game;
};

TEST_F(SettingsTest, TheGearFoldsTheButtonsOutAndIgnoresClicksWhileMoving) {
    ASSERT_FALSE(Haptic().ActiveSelf());
    game.Tap(Gear());
    EXPECT_TRUE(Settings().isVisible);
    EXPECT_TRUE(Haptic().ActiveSelf());
    // The gear is still turning, so this tap has to be dropped. If it counted, the menu would be
    // closed again.
    game.Tap(Gear());  // mid-animation
    EXPECT_TRUE(Settings().isVisible);
    game.RunFor(0.45f);
    EXPECT_TRUE(Settings().isInteractive);
    const auto& rect = *Haptic().GetComponent<Engine::RectTransform>();
    EXPECT_FLOAT_EQ(rect.anchoredPosition.y, -155.0f);
    // Angles that differ by full turns are the same: -140 may be read as 220, and 220 + 140 = 360
    // leaves a remainder of 0.
    EXPECT_NEAR(std::remainder(GearAngle() + 140.0f, 360.0f), 0.0f, 0.01f);

    game.Tap(Gear());
    EXPECT_FALSE(Settings().isVisible);
    // The button is switched off at the end of the folding, not at the tap.
    EXPECT_TRUE(Haptic().ActiveSelf()) << "still folding back";
    game.RunFor(0.35f);
    EXPECT_FALSE(Haptic().ActiveSelf());
    EXPECT_NEAR(std::remainder(GearAngle(), 360.0f), 0.0f, 0.01f);
}

TEST_F(SettingsTest, LeavingTheHomeScreenSnapsTheMenuShut) {
    game.Tap(Gear());
    // Short enough to leave the screen while the menu is still unfolding.
    game.RunFor(0.1f);
    game.Home().Hide();
    game.RunFor(0.5f);
    game.Home().Show();
    EXPECT_FALSE(Settings().isVisible);
    // The gear ignores taps while it is not interactive, so an animation cut short must not leave
    // it that way.
    EXPECT_TRUE(Settings().isInteractive);
    EXPECT_FALSE(Haptic().ActiveSelf());
}

TEST_F(SettingsTest, EveryConfiguredButtonFoldsOutInItsOwnRow) {
    game.Tap(Gear());
    game.RunFor(0.45f);
    const char* rows[] = {"Settings/HapticButton", "Settings/SoundButton", "Settings/MusicButton"};
    for (size_t i = 0; i < std::size(rows); ++i) {
        Engine::SceneObject& button = Find(rows[i]);
        EXPECT_TRUE(button.ActiveSelf()) << rows[i];
        // Rows are 155 units apart, which puts the three buttons at -155, -310 and -465.
        EXPECT_FLOAT_EQ(button.GetComponent<Engine::RectTransform>()->anchoredPosition.y,
                        -155.0f * static_cast<float>(i + 1))
            << rows[i];
    }
}

// Each switch turns its own group off and on, saves it under its own key and leaves the other alone.
TEST_F(SettingsTest, TheSoundAndMusicSwitchesSaveAndSilenceTheirGroup) {
    struct Case {
        const char* path;
        const char* key;
        Engine::AudioGroup group;
        Engine::AudioGroup other;
        const char* onIcon;
        const char* offIcon;
    };
    const Case cases[] = {
        {"Settings/SoundButton", "snd", Engine::AudioGroup::Sound, Engine::AudioGroup::Music,
         UI::UiIcons::SOUND_ON, UI::UiIcons::SOUND_OFF},
        {"Settings/MusicButton", "msc", Engine::AudioGroup::Music, Engine::AudioGroup::Sound,
         UI::UiIcons::MUSIC_ON, UI::UiIcons::MUSIC_OFF},
    };
    game.Tap(Gear());
    game.RunFor(0.45f);
    Engine::Audio& audio = Core::Platform::Audio();
    // Each case ends with its group switched on again, so the next one finds both groups enabled.
    for (const Case& c : cases) {
        Engine::SceneObject& object = Find(c.path);
        const auto& button = *object.GetComponent<UI::Misc::AudioSwitchButton>();
        EXPECT_EQ(button.Img->sprite, c.onIcon) << c.path;
        game.Tap(object);
        EXPECT_EQ(button.Img->sprite, c.offIcon) << c.path;
        EXPECT_EQ(game.Saved(c.key), 0) << c.path;
        EXPECT_FALSE(audio.GroupEnabled(c.group)) << c.path;
        // Guards against a switch that silences all sound and not just its own group.
        EXPECT_TRUE(audio.GroupEnabled(c.other)) << c.path;
        game.Tap(object);
        EXPECT_EQ(button.Img->sprite, c.onIcon) << c.path;
        EXPECT_EQ(game.Saved(c.key), 1) << c.path;
        EXPECT_TRUE(audio.GroupEnabled(c.group)) << c.path;
    }
}

TEST_F(SettingsTest, ThePrivacyButtonFoldsOutLastAndItsClickChangesNothing) {
    game.Tap(Gear());
    game.RunFor(0.45f);
    Engine::SceneObject& privacy = Find("Settings/PrivacyButton");
    ASSERT_NE(privacy.GetComponent<UI::Misc::PrivacyButton>(), nullptr);
    EXPECT_TRUE(privacy.ActiveInHierarchy());
    // The last entry of the list is the last button to fold out.
    EXPECT_EQ(Settings().ButtonTransforms.back().Get(), privacy.GetComponent<Engine::RectTransform>());
    // Kept from before the tap, so the check holds whatever the setting was.
    const int haptic = UserGameData::haptic;
    game.Tap(privacy);
    EXPECT_TRUE(Settings().isVisible) << "the menu stays open";
    EXPECT_EQ(UserGameData::haptic, haptic);
}

TEST_F(SettingsTest, StepButtonsCycleTheirChoicesSaveThemAndShowWhatIsSaved) {
    struct Case {
        const char* path;
        // A reference to the live setting, so each check reads the value as it is after the tap or
        // the reload.
        const int& saved;
        std::vector<int> values;
        std::vector<std::string> labels;
    };
    // The values begin one step after the starting choice and end on it, so a full round with its
    // wrap is covered. Sensitivity stores an index into its choices, where 3 reads 1.2, while the
    // frame rate stores the number itself.
    const Case cases[] = {
        {"Settings/SensitivityButton",
         UserGameData::steeringSensitivity,
         {3, 4, 0, 1, 2},
         {"转向 1.2", "转向 1.4", "转向 0.7", "转向 0.85", "转向 1.0"}},
        {"Settings/FrameRateButton", UserGameData::frameRate, {30, 60}, {"30 帧", "60 帧"}},
    };
    game.Tap(Gear());
    game.RunFor(0.45f);
    for (const Case& c : cases) {
        for (size_t i = 0; i < c.values.size(); ++i) {
            game.Tap(Find(c.path));
            EXPECT_EQ(c.saved, c.values[i]) << c.path << " click " << i;
            EXPECT_EQ(Find((std::string(c.path) + "/Label").c_str()).GetComponent<Engine::UiText>()->text,
                      c.labels[i]);
            // A copy is needed because LoadData overwrites the setting. If the tap had not saved,
            // the reload would bring back an older value.
            const int kept = c.saved;
            UserGameData::LoadData();
            EXPECT_EQ(c.saved, kept) << "saved at once";
        }
    }
    // The last tap in the loop above chose 60.
    EXPECT_EQ(Engine::Time::targetFrameRate(), 60) << "the loop follows the frame-rate choice";
}

TEST_F(SettingsTest, TheHapticButtonShowsWhatTheServiceReturnsAndSaves) {
    game.Tap(Gear());
    game.RunFor(0.45f);
    auto& button = *Haptic().GetComponent<UI::Misc::HapticButton>();
    EXPECT_EQ(button.Img->sprite, UI::UiIcons::HAPTIC_ON);
    game.Tap(Haptic());
    // The button's own state, its icon and the saved value are checked apart, as each could lag
    // behind the others.
    EXPECT_EQ(button.state, 0);
    EXPECT_EQ(button.Img->sprite, UI::UiIcons::HAPTIC_OFF);
    EXPECT_EQ(game.Saved("hptc"), 0);
    // Whatever the service says wins over the button's own idea of the state.
    Core::Managers::Vibro()->haptic_state = 0;
    game.Tap(Haptic());
    EXPECT_EQ(button.state, 1);
    EXPECT_EQ(button.Img->sprite, UI::UiIcons::HAPTIC_ON);
    EXPECT_EQ(game.Saved("hptc"), 1);
}

TEST_F(SettingsTest, ColourArrowsWrapSaveAndRepaintTheCar) {
    const int count = Core::Managers::Colors()->GetCarColorsCount();
    // With a single colour the arrows would have nowhere to go, and the step to index 1 could not
    // happen.
    ASSERT_GT(count, 1);
    auto& left = *Find("CarColorSelect/LeftButton").GetComponent<Engine::UiButton>();
    auto& right = *Find("CarColorSelect/RightButton").GetComponent<Engine::UiButton>();
    struct Step {
        Engine::UiButton* arrow;
        int expected;
    };
    UserGameData::carColorId = 0;
    // Goes over both ends: with 5 colours the steps from 0 give 4, 0, 1 and 0.
    const Step steps[] = {{&left, count - 1}, {&right, 0}, {&right, 1}, {&left, 0}};
    for (const Step& step : steps) {
        game.Tap(step.arrow->GetSceneObject());
        EXPECT_EQ(UserGameData::carColorId, step.expected);
        EXPECT_EQ(game.Saved("ccid"), step.expected);
        // The car's material is compared as well, since a saved colour could still fail to reach
        // the car.
        EXPECT_EQ(CarTexture(), Core::Managers::Colors()->GetCarColorTexture(step.expected));
    }
}

// Whatever ends up in the name field is saved, shown and read back after a restart.
TEST_F(SettingsTest, AnyNameIsSavedAndShown) {
    struct Case {
        // Names the case in a failure message, where the text itself may be 10000 characters long
        // or unreadable.
        const char* label;
        std::string typed;
        std::string stored;
    };
    // Broken bytes are replaced one by one: 0xff and 0xfe each become U+FFFD, which is EF BF BD in
    // UTF-8. The literals are split before the "c" because it is a hex digit and would be read as
    // part of the escape.
    const Case cases[] = {
        {"long", std::string(10000, 'a') + "尾", std::string(10000, 'a') + "尾"},
        {"emoji", "🏎️ 车手 🔥", "🏎️ 车手 🔥"},
        {"invalid utf-8",
         std::string("ab\xff\xfe"
                     "c"),
         "ab\xEF\xBF\xBD\xEF\xBF\xBD"
         "c"},
        {"cyrillic and japanese", "Дмитрий さくら", "Дмитрий さくら"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        Engine::UiInputField& field = NameField();
        field.ActivateInputField();
        // The same field serves all cases, so the name of the one before has to go first.
        field.SetText("");
        field.InsertText(c.typed);
        // The name is taken over on submit, and the database, the car and the visible text must
        // then agree.
        field.Submit();
        game.Frame();
        // The fallback "?" tells a name saved as empty from one that was not saved at all.
        EXPECT_EQ(game.platform.database->GetString("un", "?"), c.stored) << c.label;
        EXPECT_EQ(game.World().PlayerCar->RaceData()->userName, c.stored) << c.label;
        EXPECT_EQ(field.textComponent->text, c.stored) << c.label;
        // An empty name may lay out no glyphs, so it gets one added and passes. Other names must
        // draw something.
        EXPECT_GT(field.textComponent->Layout().glyphs.size() + (c.stored.empty() ? 1 : 0), 0u) << c.label;
    }
}

TEST(SavedNameTest, ASavedNameWithBrokenBytesLoadsIntoTheFieldCleanedAndStaysSavedAsItWas) {
    UiTest::UiTestGame game;
    // 0xc3 opens a two-byte sequence, but "(" cannot continue it. One byte is therefore replaced
    // and the "(" stays.
    game.platform.database->SetString("un", std::string("x\xc3(y"));
    game.Boot();
    auto* field = game.Home().ButtonsBlock->Find("PlayerNameInput")->GetComponent<Engine::UiInputField>();
    EXPECT_EQ(field->Text(), "x\xEF\xBF\xBD(y");
    // Loading cleans the shown copy and must not write it back.
    EXPECT_EQ(game.platform.database->GetString("un", "?"), std::string("x\xc3(y"));
}

TEST(SavedSettingsTest, TheHomeScreenShowsTheSavedHapticSettingAndName) {
    UiTest::UiTestGame game;
    // Written before Boot, which is when the saved data is read.
    game.platform.database->SetInt("hptc", 0);
    game.platform.database->SetString("un", "さくら");
    game.Boot();
    Engine::SceneObject& block = *game.Home().ButtonsBlock;
    // The button is inactive in the folded menu. Switching it on directly shows its icon without a
    // tap that could change the setting.
    block.Find("Settings/HapticButton")->SetActive(true);
    game.Frame();
    EXPECT_EQ(block.Find("Settings/HapticButton")->GetComponent<UI::Misc::HapticButton>()->Img->sprite,
              UI::UiIcons::HAPTIC_OFF);
    EXPECT_EQ(block.Find("PlayerNameInput")->GetComponent<Engine::UiInputField>()->Text(), "さくら");
}

}  // namespace
