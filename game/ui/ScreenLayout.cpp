/*
 * Assembles the screen canvas in a fixed order: the icon sprites first, then the home, end and
 * in-race screens, the message layer and the cover as siblings under one root. The build callback
 * stores each part in the manager as it is made, so the manager can switch screens later. The end
 * screen gets a second pass once the canvas exists.
 */
#include "game/ui/ScreenLayout.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/EndGameLayout.h"
#include "game/ui/EndGameUI.h"
#include "game/ui/HomeLayout.h"
#include "game/ui/HomeUI.h"
#include "game/ui/InGameLayout.h"
#include "game/ui/InGameUI.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiFactory.h"
#include "game/ui/UiIcons.h"
#include "game/ui/UiPalette.h"
#include "game/ui/messages/MessageManager.h"
#include "game/ui/misc/MainButtonKey.h"

namespace UI {

Engine::SceneObject& ScreenLayout::Build(Engine::Scene& scene, UIManager& manager) {
    UiIcons::Install(scene.Extension<Engine::UiSystem>().Sprites());
    Engine::SceneObject& canvas = scene.Instantiate(Engine::Template{
        "ScreenUI", [&manager](Engine::SceneObject& root) {
            root.AddComponent<Engine::Canvas>();
            // Later siblings draw on top: the level bar and score of the in-race screen stay visible over
            // the end screen's dim.
            manager.Home_UI = &HomeLayout::Build(root);
            manager.EndGame_UI = &EndGameLayout::Build(root);
            manager.InGame_UI = &InGameLayout::Build(root);
            // Without a MessageManager on the manager's object, no Messages layer is created.
            if (auto* messages = manager.GetComponent<Messages::MessageManager>()) {
                messages->UIMessagesTransform = &UiFactory::Stretched(root, "Messages");
            }
            // Added last, so it draws above the screens and the messages. Stretch replaces the
            // default placement that the empty box gives.
            Engine::UiImage& cover = UiFactory::Image(root, "ScreenCover", {}, UiPalette::COVER);
            cover.GetComponent<Engine::RectTransform>()->Stretch();
            // It only hides the first frames; a tap goes through it.
            cover.raycastTarget = false;
            manager.ScreenCover = &cover;
        }});
    // Has to follow Instantiate, whose callback fills EndGame_UI.
    EndGameLayout::Arrange(*manager.EndGame_UI);
    manager.GetSceneObject().AddComponent<Misc::MainButtonKey>();
    return canvas;
}

}  // namespace UI
