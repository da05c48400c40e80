/*
 * Builds one end block of the race bar and sets it up as start or finish. Build creates both the
 * number and the flag in every block, Awake looks up the root's image and transform, and Init
 * chooses which of the two is seen. UpdateState changes only the number's text.
 */
#include "game/ui/misc/RaceProgressBlock.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "game/hud/HudElements.h"
#include "game/hud/HudSprites.h"

namespace UI::Misc {

void RaceProgressBlock::Build(Engine::SceneObject& root) {
    Engine::UiSystem& ui = root.GetScene().Extension<Engine::UiSystem>();
    auto& rect = root.AddComponent<Engine::RectTransform>();
    rect.sizeDelta = {64.0f, 64.0f};
    HudElements::Image(root, HudSprites::Rounded(ui), glm::vec4(1.0f));
    auto& icon = HudElements::Element(root, "FinishIcon", {0.5f, 0.5f}, {}, {44.0f, 44.0f});
    HudElements::Image(icon.GetSceneObject(), HudSprites::FinishFlag(ui), glm::vec4(1.0f));
    auto& number = HudElements::Element(root, "NumberLabel", {0.5f, 0.5f}, {}, {64.0f, 64.0f});
    auto& label = HudElements::Label(number.GetSceneObject(), "", 34.0f, glm::vec4(1.0f));
    // Added after the parts it points to; the root's image and transform are left for Awake to
    // find.
    auto& block = root.AddComponent<RaceProgressBlock>();
    block.NumberLabel = &label;
    block.FinishIcon = &icon.GetSceneObject();
}

void RaceProgressBlock::Awake() {
    Background = GetComponent<Engine::UiImage>();
    rectTransform = GetComponent<Engine::RectTransform>();
    if (FinishIcon) {
        // Awake has to come before Init, which turns the flag on again for a finish block and uses
        // the handles found here.
        FinishIcon->SetActive(false);
    }
}

void RaceProgressBlock::Init(int _id, const glm::vec2& pos, const glm::vec4& color, bool isFinishBlock) {
    id = _id;
    if (NumberLabel) {
        // Number and flag share the centre of the block, so exactly one of them is active.
        NumberLabel->GetSceneObject().SetActive(!isFinishBlock);
    }
    if (FinishIcon) {
        FinishIcon->SetActive(isFinishBlock);
    }
    if (Background) {
        Background->color = color;
    }
    if (rectTransform) {
        rectTransform->anchoredPosition = pos;
    }
}

void RaceProgressBlock::UpdateState(int raceNumber) {
    if (NumberLabel) {
        NumberLabel->text = std::to_string(raceNumber);
    }
}

}  // namespace UI::Misc
