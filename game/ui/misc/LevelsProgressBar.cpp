/*
 * Lays out five blocks along a bar and keeps them in step with ScoreManager's race number. Awake
 * measures the width before creating the blocks, because their positions derive from it. Show()
 * rebuilds the state and appears at once, while Show(bool) slides in over the state already drawn
 * and can play the win on top of it. Slides are filed under the bar's object and the fill's growth
 * under the fill image, so each can be stopped without the other.
 */
#include "game/ui/misc/LevelsProgressBar.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Managers.h"
#include "game/hud/HudElements.h"
#include "game/hud/HudSprites.h"
#include "game/score/ScoreManager.h"
#include "game/ui/misc/LevelProgressBlock.h"

namespace UI::Misc {

namespace {

int CurrentRace() {
    const GamePlay::ScoreManager* score = Core::Managers::Score();
    return score ? score->currentRace : 1;
}

// The plain remainder of a negative value is negative; adding the divisor brings it into range.
// For -1 and 5: -1, then 4, then 4.
int PositiveModulo(int value, int divisor) {
    return ((value % divisor) + divisor) % divisor;
}

}  // namespace

LevelsProgressBar& LevelsProgressBar::Create(Engine::SceneObject& parent) {
    Engine::SceneObject& root = parent.GetScene().Instantiate(
        Engine::Template{"LevelsProgress",
                         [](Engine::SceneObject& object) {
                             // Awake uses both Fill and BlockPrefab, so they are assigned inside
                             // the template's builder and not after Instantiate returns.
                             Engine::UiImage& fill = HudElements::PillBar(object, {560.0f, 22.0f});
                             auto& bar = object.AddComponent<LevelsProgressBar>();
                             bar.Fill = &fill;
                             bar.BlockPrefab =
                                 Engine::MakeTemplate("LevelProgressBlock", LevelProgressBlock::Build);
                         }},
        &parent);
    return *root.GetComponent<LevelsProgressBar>();
}

void LevelsProgressBar::Awake() {
    rectTransform = GetComponent<Engine::RectTransform>();
    if (auto* image = GetComponent<Engine::UiImage>()) {
        image->color = defaultBlockColor;
    }
    if (Fill) {
        Fill->color = completedBlockColor;
    }
    if (rectTransform) {
        width = HudElements::Width(*rectTransform);
    }
    Create();
    if (rectTransform) {
        rectTransform->anchoredPosition = {0.0f, HIDDEN_Y};
    }
    // Comes last, once the blocks exist and the bar is parked; both Show overloads activate the
    // object again.
    GetSceneObject().SetActive(false);
}

void LevelsProgressBar::Create() {
    Blocks.clear();
    for (int id = 0; id < blocksCount; ++id) {
        Engine::SceneObject& object = GetScene().Instantiate(BlockPrefab, &GetSceneObject());
        auto* block = object.GetComponent<LevelProgressBlock>();
        Blocks.emplace_back(block);
        if (block) {
            block->Init(id, {GetBlockPos(id), 0.0f}, defaultBlockColor, completedBlockColor,
                        id == blocksCount - 1);
        }
    }
}

float LevelsProgressBar::GetBlockPos(int id) const {
    // The first and last blocks sit on the bar's ends: at width 560 the step is 140, so ids 0 to 4
    // land on -280, -140, 0, 140 and 280.
    return width / (blocksCount - 1) * static_cast<float>(id) - width / 2.0f;
}

float LevelsProgressBar::GetPercent(int id) const {
    if (width <= 0) {
        return 0.0f;
    }
    // At width 560, id 1 gives (140 - 31) / 560, about 0.19, and id 4 about 0.94. Id 0 would be
    // negative and is clamped to an empty fill.
    return std::clamp((width / (blocksCount - 1) * static_cast<float>(id) - 31.0f) / width, 0.0f, 1.0f);
}

void LevelsProgressBar::UpdateState() {
    const int race = CurrentRace();
    // Races count from 1 and blocks from 0. Race 7 gives current 1, so the blocks are numbered 6
    // to 10 and the second is framed.
    const int current = PositiveModulo(race - 1, blocksCount);
    for (int i = 0; i < static_cast<int>(Blocks.size()); ++i) {
        if (LevelProgressBlock* block = Blocks[static_cast<size_t>(i)].Get()) {
            block->UpdateState(race + i - current, current);
        }
    }
    if (Fill) {
        Fill->fillAmount = GetPercent(current);
    }
}

void LevelsProgressBar::KillTweens() {
    GetScene().Extension<Engine::TweenSystem>().Manager().KillAll(&GetSceneObject());
}

void LevelsProgressBar::SlideTo(float y, float duration) {
    Engine::RectTransform* rect = rectTransform.Get();
    if (!rect) {
        return;
    }
    GetScene()
        .Extension<Engine::TweenSystem>()
        .Manager()
        .To([rect] { return rect->anchoredPosition.y; }, [rect](float v) { rect->anchoredPosition.y = v; }, y,
            duration)
        .SetTarget(&GetSceneObject())
        .SetLifetime(GetSceneObject().Lifetime());
}

void LevelsProgressBar::Show() {
    // KillTweens does not reach the fill's tween, which has its own target. Left running, it would
    // move the fill away from the state set below and then select a block.
    GetScene().Extension<Engine::TweenSystem>().Manager().KillAll(Fill.Get());
    KillTweens();
    UpdateState();
    GetSceneObject().SetActive(true);
    if (rectTransform) {
        rectTransform->anchoredPosition = {0.0f, SHOWN_Y};
    }
}

void LevelsProgressBar::Hide() {
    KillTweens();
    Engine::RectTransform* rect = rectTransform.Get();
    // Without a rectangle there is nothing to slide, so the bar is switched off directly.
    if (!rect) {
        GetSceneObject().SetActive(false);
        return;
    }
    Engine::SceneObject* object = &GetSceneObject();
    GetScene()
        .Extension<Engine::TweenSystem>()
        .Manager()
        .To([rect] { return rect->anchoredPosition.y; }, [rect](float v) { rect->anchoredPosition.y = v; },
            HIDDEN_Y, 0.55f)
        .SetTarget(object)
        .SetLifetime(object->Lifetime())
        .OnComplete([object] { object->SetActive(false); });
}

void LevelsProgressBar::Show(bool isCompleteStage) {
    GetSceneObject().SetActive(true);
    if (isCompleteStage) {
        OnRaceComplete();
    }
    SlideTo(SHOWN_Y, 0.3f);
}

void LevelsProgressBar::OnRaceComplete() {
    // The race number has already moved past the race just won.
    const int k = PositiveModulo(CurrentRace() - 2, blocksCount);
    if (LevelProgressBlock* block =
            Blocks.size() > static_cast<size_t>(k) ? Blocks[static_cast<size_t>(k)].Get() : nullptr) {
        block->OnComplete();
    }
    Engine::UiImage* fill = Fill.Get();
    // The last block has no successor in this group, so the fill stays where it is; the next
    // UpdateState starts the new group.
    if (k >= blocksCount - 1 || !fill) {
        return;
    }
    Engine::Handle<LevelProgressBlock> next =
        Blocks.size() > static_cast<size_t>(k + 1) ? Blocks[static_cast<size_t>(k + 1)] : nullptr;
    // The delay lets the finished block's punch play out: that starts at 0.7 s and lasts 0.6 s,
    // ending at 1.3 s. The fill then grows from 1.4 s to 1.9 s, and the next block is selected on
    // its arrival.
    GetScene()
        .Extension<Engine::TweenSystem>()
        .Manager()
        .To([fill] { return fill->fillAmount; }, [fill](float v) { fill->fillAmount = v; }, GetPercent(k + 1),
            0.5f)
        .SetEase(Engine::EaseType::Linear)
        .SetDelay(1.4f)
        .SetTarget(fill)
        .SetLifetime(fill->Lifetime())
        .OnComplete([next] {
            if (next) {
                next->Select();
            }
        });
}

}  // namespace UI::Misc
