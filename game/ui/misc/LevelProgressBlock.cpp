/*
 * Builds and animates one block of the level bar. Awake finds the block's own components, Init
 * then gives it a place, colours and a role, and UpdateState redraws it at once for a race. After
 * a win the bar calls OnComplete on the finished block and later Select on the next one. Tweens
 * are filed under two targets, the background image for colour and the scene object for scale, and
 * UpdateState clears both.
 */
#include "game/ui/misc/LevelProgressBlock.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "game/hud/HudElements.h"
#include "game/hud/HudSprites.h"

namespace UI::Misc {

void LevelProgressBlock::Build(Engine::SceneObject& root) {
    Engine::UiSystem& ui = root.GetScene().Extension<Engine::UiSystem>();
    auto& rect = root.AddComponent<Engine::RectTransform>();
    rect.sizeDelta = {76.0f, 76.0f};
    HudElements::Image(root, HudSprites::Rounded(ui), glm::vec4(1.0f));
    auto& frame = HudElements::Element(root, "Frame", {0.5f, 0.5f}, {}, {100.0f, 100.0f});
    HudElements::Image(frame.GetSceneObject(), HudSprites::Frame(ui), glm::vec4(1.0f, 0.85f, 0.25f, 1.0f));
    auto& icon = HudElements::Element(root, "BlockIcon", {0.5f, 0.5f}, {}, {92.0f, 92.0f});
    HudElements::Image(icon.GetSceneObject(), HudSprites::Star(ui), glm::vec4(1.0f, 0.8f, 0.2f, 1.0f));
    auto& number = HudElements::Element(root, "NumberLabel", {0.5f, 0.5f}, {}, {76.0f, 76.0f});
    auto& label = HudElements::Label(number.GetSceneObject(), "", 40.0f, glm::vec4(1.0f));
    auto& block = root.AddComponent<LevelProgressBlock>();
    block.NumberLabel = &label;
    block.BlockIcon = &icon.GetSceneObject();
    block.Frame = &frame.GetSceneObject();
}

void LevelProgressBlock::Awake() {
    Background = GetComponent<Engine::UiImage>();
    rectTransform = GetComponent<Engine::RectTransform>();
    // The frame and the icon start hidden; Init shows the icon again on the last block, and
    // UpdateState or Select shows the frame.
    if (Frame) {
        Frame->SetActive(false);
    }
    if (BlockIcon) {
        BlockIcon->SetActive(false);
    }
}

// Must run after Awake, which fills Background and rectTransform; before that, the null checks
// would skip the colour and the position. The last block swaps its number and background for the
// icon.
void LevelProgressBlock::Init(int _id, const glm::vec2& pos, const glm::vec4& _defaultColor,
                              const glm::vec4& _completedColor, bool _isLastBlock) {
    id = _id;
    defaultColor = _defaultColor;
    completedColor = _completedColor;
    isLastBlock = _isLastBlock;
    if (NumberLabel) {
        NumberLabel->GetSceneObject().SetActive(!isLastBlock);
    }
    if (Background) {
        Background->SetEnabled(!isLastBlock);
        Background->color = defaultColor;
    }
    if (BlockIcon) {
        BlockIcon->SetActive(isLastBlock);
    }
    if (rectTransform) {
        rectTransform->anchoredPosition = pos;
    }
}

void LevelProgressBlock::UpdateState(int number, int currentBlock) {
    Engine::TweenManager& tweens = GetScene().Extension<Engine::TweenSystem>().Manager();
    // A colour tween or punch still running would overwrite the state set below, so both targets
    // are cleared. The scale is reset because a punch stopped midway can leave the block off its
    // normal size.
    tweens.KillAll(Background.Get());
    tweens.KillAll(&GetSceneObject());
    GetTransform().SetLocalScale(glm::vec3(1.0f));
    if (NumberLabel) {
        NumberLabel->text = std::to_string(number);
    }
    if (Background) {
        // With currentBlock 1, blocks 0 and 1 get the completed colour and 2 to 4 the default one.
        Background->color = id <= currentBlock ? completedColor : defaultColor;
    }
    if (Frame) {
        Frame->SetActive(id == currentBlock);
    }
}

void LevelProgressBlock::Select() {
    if (Engine::UiImage* background = Background.Get()) {
        // The lambdas hold a raw image pointer, so the tween is tied to that image's lifetime.
        GetScene()
            .Extension<Engine::TweenSystem>()
            .Manager()
            .To([background] { return background->color; },
                [background](glm::vec4 c) { background->color = c; }, completedColor, 0.25f)
            .SetTarget(background)
            .SetLifetime(background->Lifetime());
    }
    if (Frame) {
        Frame->SetActive(true);
    }
}

void LevelProgressBlock::OnComplete() {
    Engine::Transform* transform = &GetTransform();
    // The frame is a separate object that the block's lifetime does not vouch for, so the callback
    // takes a handle and checks it when the delay ends.
    Engine::Handle<Engine::SceneObject> frame = Frame;
    GetScene()
        .Extension<Engine::TweenSystem>()
        .Manager()
        .Punch([transform] { return transform->LocalScale(); },
               [transform](glm::vec3 v) { transform->SetLocalScale(v); }, glm::vec3(1.1f), 0.6f, 1, 0.5f)
        .SetDelay(0.7f)
        .SetTarget(&GetSceneObject())
        .SetLifetime(GetSceneObject().Lifetime())
        .OnStart([frame] {
            if (frame) {
                frame->SetActive(false);
            }
        });
}

}  // namespace UI::Misc
