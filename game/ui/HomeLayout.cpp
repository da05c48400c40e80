/*
 * Assembles the home screen and connects its buttons. Build makes the root with its HomeUI, fills
 * a stretched ButtonsBlock with the colour arrows, the name field and the settings, and puts the
 * start button and the multiplayer badge beside that block, because HomeUI switches those three
 * parts through separate handles. The settings buttons are also registered with a
 * SettingsBlockController in the order they are created, so moving a call in BuildSettings changes
 * that order.
 */
#include "game/ui/HomeLayout.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiInputField.h"
#include "engine/ui/UiText.h"
#include "game/ui/HomeUI.h"
#include "game/ui/UiFactory.h"
#include "game/ui/UiIcons.h"
#include "game/ui/UiPalette.h"
#include "game/ui/misc/AudioSwitchButton.h"
#include "game/ui/misc/CarColorSelect.h"
#include "game/ui/misc/HapticButton.h"
#include "game/ui/misc/PlayerNameInput.h"
#include "game/ui/misc/PrivacyButton.h"
#include "game/ui/misc/SaveWarning.h"
#include "game/ui/misc/SettingStepButton.h"
#include "game/ui/misc/SettingsBlockController.h"
#include "game/ui/misc/SettingsButtons.h"

namespace UI {

namespace {

constexpr glm::vec2 TOP_LEFT{0.0f, 1.0f};
constexpr glm::vec2 BOTTOM{0.5f, 0.0f};
constexpr float ROUND_BUTTON = 120.0f;

// A round white button with an icon; returns the button, the icon image is its child "Icon".
Engine::UiButton& IconButton(Engine::SceneObject& parent, const char* name, const UiBox& box,
                             const char* icon) {
    Engine::UiImage& disc = UiFactory::Image(parent, name, box, UiPalette::PANEL, "disc");
    auto& button = disc.GetSceneObject().AddComponent<Engine::UiButton>();
    // The icon takes 62% of the button, so 74.4 of a 120 disc. AddAudioSwitch and BuildSettings
    // find this child by the name "Icon" and use the result directly, so the name must stay the
    // same in all three places.
    Engine::UiImage& picture =
        UiFactory::Image(disc.GetSceneObject(), "Icon", {.size = box.size * 0.62f}, UiPalette::INK, icon);
    // Presses have to land on the disc, which carries the button, and not on the picture above it.
    picture.raycastTarget = false;
    return button;
}

// Folds out of the settings gear below the buttons added before it.
void AddAudioSwitch(Engine::SceneObject& settings, Misc::SettingsBlockController& controller,
                    const char* name, Engine::AudioGroup group, const char* onIcon, const char* offIcon) {
    // The button is built with the on icon; the switch component then receives both sprites
    // together with the image they belong to.
    Engine::UiButton& button = IconButton(settings, name, {.size = glm::vec2(ROUND_BUTTON)}, onIcon);
    auto& audioSwitch = button.GetSceneObject().AddComponent<Misc::AudioSwitchButton>();
    audioSwitch.group = group;
    audioSwitch.StateOn_Sprite = onIcon;
    audioSwitch.StateOff_Sprite = offIcon;
    audioSwitch.Img = button.GetSceneObject().Find("Icon")->GetComponent<Engine::UiImage>();
    controller.ButtonTransforms.emplace_back(button.GetComponent<Engine::RectTransform>());
}

}  // namespace

HomeUI& HomeLayout::Build(Engine::SceneObject& canvas) {
    Engine::SceneObject& screen = UiFactory::Stretched(canvas, "HomeUI");
    auto& home = screen.AddComponent<HomeUI>();

    // Everything put in this block appears and disappears with a single handle in HomeUI.
    Engine::SceneObject& block = UiFactory::Stretched(screen, "ButtonsBlock");
    BuildColorSelect(block);
    BuildNameInput(block);
    BuildSettings(block);
    home.ButtonsBlock = &block;

    Engine::UiButton& start =
        UiFactory::Button(screen, "StartButton", {.anchor = BOTTOM, .position = {0, 230}, .size = {660, 190}},
                          UiPalette::START, START_TEXT, 92, UiPalette::INK);
    Engine::SceneObject* startObject = &start.GetSceneObject();
    // The handler holds only a reference to home, so home is also given as the owner of the
    // subscription.
    start.onClick.Subscribe(home, [&home] { home.OnStartButton(); });
    home.StartButton = startObject;

    // Below the start gate's race label, over the gate itself, so neither covers part of the other. The
    // label's place on screen is a share of the screen's height, so the badge's anchor is one too.
    Engine::UiImage& badge =
        UiFactory::Image(screen, "MultiplayerBlock", {.anchor = {0.5f, 0.64f}, .size = {330, 78}},
                         UiPalette::VIOLET, UiIcons::ROUNDED);
    // The badge is an image without a button, so it must not take presses meant for what lies
    // behind it.
    badge.raycastTarget = false;
    UiFactory::Text(badge.GetSceneObject(), "Label", {.size = {330, 78}}, MULTIPLAYER_TEXT, 40,
                    UiPalette::WHITE);
    home.MultiplayerBlock = &badge.GetSceneObject();
    // Comes after all other parts of the screen, as later siblings are drawn over earlier ones.
    Misc::SaveWarning::Build(screen);
    return home;
}

void HomeLayout::BuildSettings(Engine::SceneObject& block) {
    // Offsets count from the top left corner, with negative y going down. The 120 square centred
    // at (110, -143) therefore covers 50 to 170 from the left and 83 to 203 from the top.
    Engine::SceneObject& settings = UiFactory::Node(
        block, "Settings", {.anchor = TOP_LEFT, .position = {110, -143}, .size = glm::vec2(ROUND_BUTTON)});
    auto& controller = settings.AddComponent<Misc::SettingsBlockController>();

    // This button and those after it get no position of their own, so they all start stacked on
    // the spot of the gear. The controller is handed their transforms to place them.
    Engine::UiButton& haptic =
        IconButton(settings, "HapticButton", {.size = glm::vec2(ROUND_BUTTON)}, UiIcons::HAPTIC_ON);
    auto& hapticButton = haptic.GetSceneObject().AddComponent<Misc::HapticButton>();
    hapticButton.StateOn_Sprite = UiIcons::HAPTIC_ON;
    hapticButton.StateOff_Sprite = UiIcons::HAPTIC_OFF;
    hapticButton.Img = haptic.GetSceneObject().Find("Icon")->GetComponent<Engine::UiImage>();
    controller.ButtonTransforms.emplace_back(haptic.GetComponent<Engine::RectTransform>());
    AddAudioSwitch(settings, controller, "SoundButton", Engine::AudioGroup::Sound, UiIcons::SOUND_ON,
                   UiIcons::SOUND_OFF);
    AddAudioSwitch(settings, controller, "MusicButton", Engine::AudioGroup::Music, UiIcons::MUSIC_ON,
                   UiIcons::MUSIC_OFF);
    // A braced list is evaluated from left to right, so the sensitivity button is created and
    // registered before the frame rate one.
    for (Misc::SettingStepButton* step :
         {&Misc::SettingsButtons::Sensitivity(settings), &Misc::SettingsButtons::FrameRate(settings)}) {
        controller.ButtonTransforms.emplace_back(step->GetComponent<Engine::RectTransform>());
    }
    Engine::UiButton& privacy =
        IconButton(settings, "PrivacyButton", {.size = glm::vec2(ROUND_BUTTON)}, UiIcons::PRIVACY);
    privacy.GetSceneObject().AddComponent<Misc::PrivacyButton>();
    controller.ButtonTransforms.emplace_back(privacy.GetComponent<Engine::RectTransform>());

    // Created last, so the gear is drawn over the buttons stacked beneath it. It is left out of
    // ButtonTransforms because it is what the others fold out from.
    Engine::UiButton& gear =
        IconButton(settings, "SettingsButton", {.size = glm::vec2(ROUND_BUTTON)}, UiIcons::GEAR);
    gear.onClick.Subscribe(controller, [&controller] { controller.OnSettingsButtonClick(); });
    // The controller gets the transform of the icon only, so whatever it does with it leaves the
    // disc and its press area in place.
    controller.SettingsButtonIcon = gear.GetSceneObject().Find("Icon")->GetComponent<Engine::RectTransform>();
}

void HomeLayout::BuildColorSelect(Engine::SceneObject& block) {
    // The object is stretched over the block, so the anchors 0 and 1 of the arrows below mean the
    // left and right edges of the screen. Their offsets mirror each other: 100 inwards from either
    // edge and 60 below the middle.
    auto& select = UiFactory::Stretched(block, "CarColorSelect").AddComponent<Misc::CarColorSelect>();
    Engine::SceneObject& owner = select.GetSceneObject();
    select.LeftButton =
        &IconButton(owner, "LeftButton",
                    {.anchor = {0.0f, 0.5f}, .position = {100, -60}, .size = glm::vec2(ROUND_BUTTON)},
                    UiIcons::ARROW_LEFT);
    select.RightButton =
        &IconButton(owner, "RightButton",
                    {.anchor = {1.0f, 0.5f}, .position = {-100, -60}, .size = glm::vec2(ROUND_BUTTON)},
                    UiIcons::ARROW_RIGHT);
}

void HomeLayout::BuildNameInput(Engine::SceneObject& block) {
    // Stands clear of the start button: that one is 190 high around 230 and ends at 325, while
    // this field is 110 high around 440 and begins at 385, which leaves 60 between them.
    Engine::UiImage& frame = UiFactory::Image(block, "PlayerNameInput",
                                              {.anchor = BOTTOM, .position = {0, 440}, .size = {620, 110}},
                                              UiPalette::PANEL, UiIcons::ROUNDED);
    Engine::SceneObject& object = frame.GetSceneObject();
    // A long name scrolls out of the field rather than over the screen.
    object.GetComponent<Engine::RectTransform>()->clipChildren = true;
    // At 560 wide in a frame of 620, the text keeps 30 free on either side.
    Engine::UiText& text = UiFactory::Text(object, "Text", {.size = {560, 100}}, "", 48, UiPalette::INK,
                                           Engine::UiHorizontalAlign::Center);
    // The player types this text, so tags in a name must show as plain characters and not change
    // its size or colour.
    text.settings.richText = false;
    Engine::UiText& placeholder = UiFactory::Text(object, "Placeholder", {.size = {560, 100}},
                                                  NAME_PLACEHOLDER, 44, UiPalette::SOFT_INK);
    auto& field = object.AddComponent<Engine::UiInputField>();
    field.textComponent = &text;
    field.placeholder = &placeholder;
    object.AddComponent<Misc::PlayerNameInput>();
}

}  // namespace UI
