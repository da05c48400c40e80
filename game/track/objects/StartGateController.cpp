#include "game/track/objects/StartGateController.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/scene/Rigidbody.h"
#include "engine/scene/TextLabel.h"
#include "game/core/Managers.h"
#include "game/score/ScoreManager.h"

namespace GamePlay::TrackObjects {
namespace {

constexpr float LINE_HEIGHT = 0.45f;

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
        const ScoreManager* score = Core::Managers::Score();
        RaceNumLabel->text = isBonusTrack ? std::string("Bonus Level")
                                          : "Race " + std::to_string(score ? score->currentRace : 1);
    }
}

}  // namespace GamePlay::TrackObjects
