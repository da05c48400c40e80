#include "game/ui/misc/SaveWarning.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UiImage.h"
#include "game/core/UserGameData.h"
#include "game/ui/UiFactory.h"
#include "game/ui/UiIcons.h"
#include "game/ui/UiPalette.h"

namespace UI::Misc {
namespace {

// Over the far road, below the multiplayer badge and above the car: the one free band of the screen,
// a share of its height like the badge's.
constexpr glm::vec2 PLACE{0.5f, 0.55f};
constexpr glm::vec2 SIZE{420, 72};
constexpr glm::vec4 WARNING{0.86f, 0.24f, 0.24f, 0.92f};

}  // namespace

SaveWarning& SaveWarning::Build(Engine::SceneObject& screen) {
    // The component sits on an object that stays active, so that it can show the notice.
    Engine::SceneObject& holder = UiFactory::Stretched(screen, "SaveWarning");
    auto& warning = holder.AddComponent<SaveWarning>();
    Engine::UiImage& pill =
        UiFactory::Image(holder, "Notice", {.anchor = PLACE, .size = SIZE}, WARNING, UiIcons::ROUNDED);
    pill.raycastTarget = false;
    UiFactory::Text(pill.GetSceneObject(), "Label", {.size = SIZE}, TEXT, 36, UiPalette::WHITE);
    warning.Notice = &pill.GetSceneObject();
    pill.GetSceneObject().SetActive(false);
    return warning;
}

void SaveWarning::Update() {
    Engine::SceneObject* notice = Notice.Get();
    const bool show = !Core::UserGameData::CanSaveProgress();
    if (notice && notice->ActiveSelf() != show) {
        notice->SetActive(show);
    }
}

}  // namespace UI::Misc
