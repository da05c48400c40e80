/*
 * Builds the race bar with a block at either end, fades it in and out, and moves its fill. Awake
 * measures the bar, creates the blocks and switches the object off; Show and Hide then drive it
 * through the alpha of its CanvasGroup. Both fades use that group as their tween target, so each
 * call can cancel the fade before it. UpdateProgress only moves the fill and relies on repeated
 * calls to reach its target.
 */
#include "game/ui/misc/RaceProgressBar.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Managers.h"
#include "game/hud/HudElements.h"
#include "game/hud/HudSprites.h"
#include "game/score/ScoreManager.h"
#include "game/ui/misc/RaceProgressBlock.h"

namespace UI::Misc {

RaceProgressBar& RaceProgressBar::Create(Engine::SceneObject& parent) {
    Engine::SceneObject& root = parent.GetScene().Instantiate(
        Engine::Template{"RaceProgress",
                         [](Engine::SceneObject& object) {
                             Engine::UiImage& fill = HudElements::PillBar(object, {600.0f, 22.0f});
                             fill.fillAmount = 0.0f;
                             object.AddComponent<Engine::CanvasGroup>();
                             auto& bar = object.AddComponent<RaceProgressBar>();
                             // Fill and the block template are set here because Awake needs both,
                             // to colour the fill and to create the blocks.
                             bar.Fill = &fill;
                             bar.BlockPrefab =
                                 Engine::MakeTemplate("RaceProgressBlock", RaceProgressBlock::Build);
                         }},
        &parent);
    return *root.GetComponent<RaceProgressBar>();
}

void RaceProgressBar::Awake() {
    canvas = GetComponent<Engine::CanvasGroup>();
    rectTransform = GetComponent<Engine::RectTransform>();
    if (auto* image = GetComponent<Engine::UiImage>()) {
        image->color = defaultColor;
    }
    if (Fill) {
        Fill->color = completedColor;
    }
    if (rectTransform) {
        // Measured before Create, since GetBlockPos works from this width.
        width = HudElements::Width(*rectTransform);
    }
    Create();
    if (rectTransform) {
        rectTransform->anchoredPosition = {0.0f, ANCHORED_Y};
    }
    GetSceneObject().SetActive(false);
}

// With a width of 600 and two blocks the spacing is 600 / 1 + 60 = 660, so block 0 sits at -330
// and block 1 at 330. At least two blocks are needed, as the width is divided by blocksCount - 1.
float RaceProgressBar::GetBlockPos(int id) const {
    return (width / (blocksCount - 1) + 60.0f) * static_cast<float>(id) - width / 2.0f - 30.0f;
}

void RaceProgressBar::Create() {
    Blocks.clear();
    for (int id = 0; id < blocksCount; ++id) {
        Engine::SceneObject& object = GetScene().Instantiate(BlockPrefab, &GetSceneObject());
        auto* block = object.GetComponent<RaceProgressBlock>();
        // Stored even when null, so that the index in Blocks always equals the block's id; users
        // check the handle first.
        Blocks.emplace_back(block);
        if (block) {
            block->Init(id, {GetBlockPos(id), 0.0f}, defaultColor, id == blocksCount - 1);
        }
    }
}

void RaceProgressBar::Show() {
    Engine::CanvasGroup* group = canvas.Get();
    Engine::TweenManager& tweens = GetScene().Extension<Engine::TweenSystem>().Manager();
    // A fade-out still running from the last race must not switch the new one off.
    tweens.KillAll(group);
    // Made transparent before the object is switched on, so the bar does not flash at an old
    // opacity.
    if (group) {
        group->alpha = 0.0f;
    }
    const GamePlay::ScoreManager* score = Core::Managers::Score();
    if (!Blocks.empty() && Blocks[0]) {
        // Block 0 is the start block, the one whose number is visible; without a score manager it
        // shows race 1.
        Blocks[0]->UpdateState(score ? score->currentRace : 1);
    }
    if (Fill) {
        Fill->fillAmount = 0.0f;
    }
    GetSceneObject().SetActive(true);
    if (group) {
        tweens.To([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 1.0f, 0.5f)
            .SetTarget(group)
            .SetLifetime(group->Lifetime());
    }
}

void RaceProgressBar::Hide(bool isImmediately) {
    Engine::CanvasGroup* group = canvas.Get();
    Engine::TweenManager& tweens = GetScene().Extension<Engine::TweenSystem>().Manager();
    // Stops a fade-in still under way, which would pull the alpha up against this fade-out.
    tweens.KillAll(group);
    // Without a group there is nothing to fade, so the bar is switched off at once in that case
    // too.
    if (isImmediately || !group) {
        if (group) {
            group->alpha = 0.0f;
        }
        GetSceneObject().SetActive(false);
        return;
    }
    Engine::SceneObject* object = &GetSceneObject();
    tweens.To([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 0.0f, 0.5f)
        .SetTarget(group)
        .SetLifetime(group->Lifetime())
        .OnComplete([object] { object->SetActive(false); });
}

void RaceProgressBar::UpdateProgress(float targetPercent) {
    if (Engine::UiImage* fill = Fill.Get()) {
        // Each call covers a twentieth of the remaining gap: from 0 toward 1 the fill goes to
        // 0.05, then 0.0975. It slows down as it gets near and also follows a target that drops.
        fill->fillAmount += (targetPercent - fill->fillAmount) * 0.05f;
    }
}

}  // namespace UI::Misc
