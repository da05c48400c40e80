/*
 * Assembles the end-of-race screen as a tree of scene objects and stores in EndGameUI the handles
 * it later uses to switch panels. Build creates the root with its EndGameUI and CanvasGroup, adds
 * the dim, then lets one helper per panel add its part. Most buttons get their behaviour from an
 * attached component; the continue dialog's decline button is wired here by a click handler.
 * Arrange is a separate, later step, because it turns the whole screen off.
 */
#include "game/ui/EndGameLayout.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiVerticalLayout.h"
#include "game/ui/EndGameUI.h"
#include "game/ui/UiFactory.h"
#include "game/ui/UiIcons.h"
#include "game/ui/UiPalette.h"
#include "game/ui/buttons/BackToHomeButton.h"
#include "game/ui/buttons/LevelContinueDialog.h"
#include "game/ui/buttons/ReviveButton.h"
#include "game/ui/buttons/SkipRaceButton.h"
#include "game/ui/misc/MultiplayerFinishBlock.h"
#include "game/ui/misc/PlayerPlaceBlock.h"

namespace UI {

namespace {

// Shared by all panel buttons. Two of them stacked 210 apart, as at -10 and -220, leave a gap of
// 210 - 160 = 50.
constexpr glm::vec2 BUTTON{620, 160};
constexpr float BUTTON_TEXT = 64;

// A panel with a soft shadow below it; its children are placed from its centre.
Engine::SceneObject& Panel(Engine::SceneObject& content, const char* name, const glm::vec2& size,
                           float y = 0) {
    // One sprite made for this size serves both images, so the shadow has the same outline as the
    // panel.
    const std::string sprite =
        UiIcons::Panel(content.GetScene().Extension<Engine::UiSystem>().Sprites(), size);
    // The shade is the panel's root object and sits 12 below the requested y; the background, its
    // child, is moved 12 up and so lands on y itself. With y = -90 the shade is at -102 and the
    // background at -90.
    Engine::UiImage& shade = UiFactory::Image(content, name, {.position = {0, y - 12}, .size = size},
                                              UiPalette::PANEL_SHADE, sprite);
    shade.raycastTarget = false;
    Engine::SceneObject& panel = shade.GetSceneObject();
    // Added before any other child, so the texts and buttons that callers add later are drawn over
    // it.
    UiFactory::Image(panel, "Background", {.position = {0, 12}, .size = size}, UiPalette::PANEL, sprite);
    return panel;
}

Engine::UiButton& PanelButton(Engine::SceneObject& panel, const char* name, float y, const glm::vec4& color,
                              const char* text) {
    return UiFactory::Button(panel, name, {.position = {0, y}, .size = BUTTON}, color, text, BUTTON_TEXT,
                             UiPalette::WHITE);
}

}  // namespace

EndGameUI& EndGameLayout::Build(Engine::SceneObject& canvas) {
    Engine::SceneObject& screen = UiFactory::Stretched(canvas, "EndGameUI");
    auto& endGame = screen.AddComponent<EndGameUI>();
    // The group sits on the root, so the one alpha that EndGameUI::Show animates covers the dim
    // and all the panels.
    endGame.Content = &screen.AddComponent<Engine::CanvasGroup>();
    // The dim goes in ahead of the panels; added after them it would be drawn over them.
    Engine::UiImage& dim = UiFactory::Image(screen, "Dim", {}, UiPalette::DIM);
    dim.GetSceneObject().GetComponent<Engine::RectTransform>()->Stretch();
    BuildCompleted(endGame, screen);
    BuildFailed(endGame, screen);
    BuildContinue(endGame, screen);
    BuildMultiplayer(endGame, screen);
    return endGame;
}

void EndGameLayout::Arrange(EndGameUI& screen) {
    if (screen.LevelFailed) {
        // Looked up by the name BuildFailed gives the button. If the two names differ, the lookup
        // finds nothing and the button is silently left as it was.
        if (Engine::SceneObject* skip = screen.LevelFailed->Find("SkipButton")) {
            skip->SetActive(true);
        }
    }
    screen.Hide();
}

void EndGameLayout::BuildCompleted(EndGameUI& screen, Engine::SceneObject& content) {
    Engine::SceneObject& panel = Panel(content, "LevelCompleted", {860, 700});
    // Starts empty, as EndGameUI::OnLevelComplete writes the race number into it each time the
    // panel is shown.
    Engine::UiText& message = UiFactory::Text(panel, "Message", {.position = {0, 150}, .size = {800, 320}},
                                              "", 150, UiPalette::INK);
    screen.MessageLabel = &message;
    Engine::UiButton& next =
        PanelButton(panel, "NextButton", -190, UiPalette::GREEN, Buttons::BackToHomeButton::LABEL);
    // The component also receives the label here, unlike on the retry buttons, where ButtonLabel
    // is left unset.
    next.GetSceneObject().AddComponent<Buttons::BackToHomeButton>().ButtonLabel = UiFactory::LabelOf(next);
    screen.LevelCompleted = &panel;
}

void EndGameLayout::BuildFailed(EndGameUI& screen, Engine::SceneObject& content) {
    Engine::SceneObject& panel = Panel(content, "LevelFailed", {860, 800});
    UiFactory::Text(panel, "Message", {.position = {0, 230}, .size = {800, 200}}, FAILED_TEXT, 110,
                    UiPalette::INK);
    Engine::UiButton& retry = PanelButton(panel, "RetryButton", -10, UiPalette::BLUE, RETRY_TEXT);
    retry.GetSceneObject().AddComponent<Buttons::BackToHomeButton>();
    Engine::UiButton& skip = PanelButton(panel, "SkipButton", -220, UiPalette::VIOLET, SKIP_TEXT);
    skip.GetSceneObject().AddComponent<Buttons::SkipRaceButton>();
    screen.LevelFailed = &panel;
}

// The dialog component lives on the panel object itself, and EndGameUI keeps the component rather
// than the object, so this panel is switched through the dialog's own Show and Hide.
void EndGameLayout::BuildContinue(EndGameUI& screen, Engine::SceneObject& content) {
    Engine::SceneObject& panel = Panel(content, "LevelContinue", {860, 800});
    auto& dialog = panel.AddComponent<Buttons::LevelContinueDialog>();
    UiFactory::Text(panel, "Message", {.position = {0, 230}, .size = {800, 200}}, CONTINUE_TEXT, 90,
                    UiPalette::INK);
    Engine::UiButton& revive = PanelButton(panel, "ReviveButton", -10, UiPalette::GREEN, REVIVE_TEXT);
    revive.GetSceneObject().AddComponent<Buttons::ReviveButton>();
    Engine::UiButton& decline = PanelButton(panel, "NoButton", -220, UiPalette::SILVER, DECLINE_TEXT);
    // The click handler keeps a handle instead of a reference, so a press after the screen is gone
    // does nothing.
    Engine::Handle<EndGameUI> owner(&screen);
    decline.onClick.Subscribe(screen, [owner] {
        if (owner && owner->LevelContinue) {
            owner->LevelContinue->Hide();
            // Passing false skips the question of whether a continue is possible; asking again
            // could bring back the dialog just declined.
            owner->ShowFailed(false);
        }
    });
    dialog.NoButton = &decline.GetSceneObject();
    screen.LevelContinue = &dialog;
}

void EndGameLayout::BuildMultiplayer(EndGameUI& screen, Engine::SceneObject& content) {
    // Lower than the other panels, so the level bar and the score above it stay clear.
    Engine::SceneObject& panel = Panel(content, "MultiplayerFinish", {900, 1180}, -90);
    auto& block = panel.AddComponent<Misc::MultiplayerFinishBlock>();
    block.MessageLabel = &UiFactory::Text(panel, "Message", {.position = {0, 440}, .size = {860, 200}}, "",
                                          80, UiPalette::INK);
    block.CupIcon = &UiFactory::Image(panel, "Cup", {.position = {0, 290}, .size = {150, 150}},
                                      UiPalette::GOLD, UiIcons::CUP)
                         .GetSceneObject();
    // The pivot is on the top edge, so 190 is where the table begins, and it reaches down to 190 -
    // 480 = -290. The buttons at -420 have their top edge at -340, which leaves 50 between them.
    Engine::SceneObject& table =
        UiFactory::Node(panel, "Table", {.position = {0, 190}, .size = {800, 480}, .pivot = {0.5f, 1.0f}});
    table.AddComponent<Engine::UiVerticalLayout>().spacing = 14;
    block.TableTransform = &table;
    block.PlaceBlockPrefab = Engine::MakeTemplate("PlaceBlock", Misc::PlayerPlaceBlock::Build);

    Engine::UiButton& next =
        PanelButton(panel, "NextRaceButton", -420, UiPalette::GREEN, Buttons::BackToHomeButton::LABEL);
    next.GetSceneObject().AddComponent<Buttons::BackToHomeButton>().ButtonLabel = UiFactory::LabelOf(next);
    block.NextRaceButton = &next.GetSceneObject();
    // Placed exactly where NextRaceButton is, so the two cover each other while both are active.
    Engine::UiButton& retry = PanelButton(panel, "RestartButton", -420, UiPalette::BLUE, RETRY_TEXT);
    retry.GetSceneObject().AddComponent<Buttons::BackToHomeButton>();
    block.RestartButton = &retry.GetSceneObject();
    Engine::UiButton& skip = PanelButton(panel, "SkipRaceButton", -560, UiPalette::VIOLET, SKIP_TEXT);
    skip.GetSceneObject().AddComponent<Buttons::SkipRaceButton>();
    block.SkipRaceButton = &skip.GetSceneObject();
    screen.MultiplayerFinish = &block;
}

}  // namespace UI
