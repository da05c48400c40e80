/*
 * Frees the gate's blocks shortly after the start and controls what its race label shows. Start
 * launches a routine that waits and then hands the blocks to physics, while Init and YieldLabel
 * both work on the label's alpha, color.w. Each of those two kills the label's tweens before
 * writing, so the latest call wins.
 */
#include "game/track/objects/StartGateController.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Rigidbody.h"
#include "engine/scene/TextLabel.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/Managers.h"
#include "game/score/ScoreManager.h"

namespace GamePlay::TrackObjects {
namespace {

constexpr float LINE_HEIGHT = 0.45f;
/// Seconds of game time the race label takes to step aside or come back.
constexpr float LABEL_FADE = 0.25f;

}  // namespace

void StartGateController::Start() {
    StartRoutine(MakeBlocksNotKinematic());
}

Engine::Routine StartGateController::MakeBlocksNotKinematic() {
    co_await Engine::Wait(BLOCKS_RELEASE_DELAY);
    for (const auto& block : Blocks) {
        if (block) {
            block->SetKinematic(false);
        }
    }
}

void StartGateController::Init(float roadSize, bool isBonusTrack) {
    if (StartLineTransform) {
        StartLineTransform->GetTransform().SetLocalScale(glm::vec3(roadSize, LINE_HEIGHT, 1));
    }
    if (RaceNumLabel) {
        // A fade still running would overwrite the alpha set next.
        GetScene().Extension<Engine::TweenSystem>().Manager().KillAll(RaceNumLabel.Get());
        RaceNumLabel->color.w = 1.0f;
        const ScoreManager* score = Core::Managers::Score();
        RaceNumLabel->text = isBonusTrack ? std::string("Bonus Level")
                                          : "Race " + std::to_string(score ? score->currentRace : 1);
    }
}

void StartGateController::YieldLabel(bool yield) {
    Engine::TextLabel* label = RaceNumLabel.Get();
    if (!label) {
        return;
    }
    Engine::TweenManager& tweens = GetScene().Extension<Engine::TweenSystem>().Manager();
    tweens.KillAll(label);
    // The fade starts from the current alpha, so one reversed halfway turns back from there
    // without a jump.
    tweens
        .To([label] { return label->color.w; }, [label](float a) { label->color.w = a; }, yield ? 0.0f : 1.0f,
            LABEL_FADE)
        .SetTarget(label)
        .SetLifetime(label->Lifetime());
}

}  // namespace GamePlay::TrackObjects
