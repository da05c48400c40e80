/*
 * Takes one reward block from set-up to payment. Init dresses it and keeps the callback, the first
 * accepted entry lights it and tells the owner, and AnimateBlock later blinks it and pays. The
 * trigger's enabled flag remembers the entry and rewardPaid_ the payment. The lit and blinking
 * colours are mixed from blockColor, so Init has to run first.
 */
#include "game/track/objects/FinishScaleBlockController.h"

#include <cmath>
#include <glm/common.hpp>
#include <numbers>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Collider.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/ParticleEmitter.h"
#include "engine/scene/TextLabel.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/Managers.h"
#include "game/score/ScoreManager.h"
#include "game/services/VibroManager.h"
#include "game/track/content/TrackLayers.h"

namespace GamePlay::TrackObjects {
namespace {

constexpr glm::vec4 WHITE{1, 1, 1, 1};
constexpr float ENTERED_WHITE = 0.3f;
// 6.75 full swings of the blink.
constexpr float BLINK_PHASE = 13.5f * std::numbers::pi_v<float>;

}  // namespace

void FinishScaleBlockController::Init(int blockId, int reward, glm::vec3 pos, glm::vec4 col,
                                      float blockLength, std::function<void(int)> callback) {
    OnBlockEnter = std::move(callback);
    blockReward = reward;
    id = blockId;
    blockColor = col;
    GetTransform().SetLocalPosition(pos);
    if (Engine::TextLabel* label = RewardLabel.Get()) {
        label->text = std::to_string(reward);
    }
    if (Engine::MeshRenderer* block = Block.Get()) {
        block->GetTransform().SetLocalScale({27, 0.1f, blockLength - 1});
    }
    if (Engine::BoxCollider* trigger = Trigger()) {
        // A block 25 long gets a trigger 20 long, so the triggers of blocks laid end to end do not
        // touch.
        trigger->SetSize({27, 50, blockLength - 5});
    }
    SetColor(col);
}

Engine::BoxCollider* FinishScaleBlockController::Trigger() const {
    return GetComponent<Engine::BoxCollider>();
}

void FinishScaleBlockController::SetColor(glm::vec4 col) {
    if (Engine::MeshRenderer* block = Block.Get()) {
        block->colorOverride = col;
    }
}

void FinishScaleBlockController::OnTriggerEnter(Engine::Collider& other) {
    // Loose pieces (the bonus wall's cubes knocked ahead of the car) must not use up the block
    // before the car gets there.
    Engine::BoxCollider* trigger = Trigger();
    if ((trigger && !trigger->Enabled()) ||
        other.GetSceneObject().Layer() == Track::Content::TrackLayers::OBSTACLE) {
        return;
    }
    if (OnBlockEnter) {
        OnBlockEnter(id);
    }
    if (trigger) {
        // Switched off after the callback, as the mark that makes later entries return early.
        trigger->SetEnabled(false);
    }
    if (Engine::ParticleEmitter* fireworks = Fireworks.Get()) {
        fireworks->Play();
    }
    if (auto* vibro = Core::Managers::Vibro()) {
        vibro->TriggerLightImpact();
    }
    // A channel of 0.5 becomes 0.65 here.
    SetColor(glm::mix(blockColor, WHITE, ENTERED_WHITE));
}

// The payment hangs on the tween's start, after the delay, while the block's z is returned at
// once.
float FinishScaleBlockController::AnimateBlock() {
    auto& tweens = GetScene().Extension<Engine::TweenSystem>().Manager();
    tweens
        .FromTo<float>(
            0.0f, BLINK_PHASE,
            [this](float v) {
                // The sine is squeezed into 0..1, so the share of white swings between 0.3 and
                // 0.6. It starts at 0.45 and, since the sine of BLINK_PHASE is -1, ends at 0.3,
                // the same tint the block got on entry.
                SetColor(glm::mix(blockColor, WHITE, ((std::sin(v) + 1) * 0.5f) * 0.3f + 0.3f));
            },
            BLINK_DURATION)
        .SetDelay(REWARD_DELAY)
        .SetEase(Engine::EaseType::Linear)
        .SetTarget(this)
        .SetLifetime(GetSceneObject().Lifetime())
        .OnStart([this] { AddBonusReward(); });
    return GetTransform().Position().z;
}

void FinishScaleBlockController::AddBonusReward() {
    // The car rests once per race, but the reward must never be counted twice.
    if (rewardPaid_) {
        return;
    }
    // Set before the score manager is looked up, so a call that finds none still counts as paid.
    rewardPaid_ = true;
    if (ScoreManager* score = Core::Managers::Score()) {
        score->AddBonusScores(blockReward);
    }
}

}  // namespace GamePlay::TrackObjects
