/*
 * Places a checkpoint gate, marks it as passed and puts its blocks back where they stood. Init
 * moves the gate and then records the world pose of each block, which ResetCheckpoint restores
 * later. Start launches a delayed routine that frees the blocks, so Init has to run before that
 * delay ends, or it would record blocks already on the move.
 */
#include "game/track/objects/CheckpointController.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/Rigidbody.h"
#include "engine/scene/TextLabel.h"
#include "game/core/Managers.h"
#include "game/services/VibroManager.h"

namespace GamePlay::TrackObjects {
namespace {

constexpr float GATE_LIFT = 0.1f;
constexpr float LINE_HEIGHT = 0.6f;
constexpr float LINE_DEPTH = 0.8f;
constexpr float RESTART_BEFORE_GATE = 2;

}  // namespace

void CheckpointController::Start() {
    StartRoutine(MakeBlocksNotKinematic());
}

Engine::Routine CheckpointController::MakeBlocksNotKinematic() {
    co_await Engine::Wait(BLOCKS_RELEASE_DELAY);
    for (const auto& block : Blocks) {
        // Checked after the wait, since a block can be gone by then.
        if (auto* body = block ? block->GetComponent<Engine::Rigidbody>() : nullptr) {
            body->SetKinematic(false);
        }
    }
}

void CheckpointController::Init(int id, glm::vec3 pos, glm::vec3 direction, float roadWidth) {
    mpb = glm::vec4(1);
    checkpointId = id;
    if (CheckpointLabel) {
        CheckpointLabel->text = "Checkpoint " + std::to_string(id);
    }
    if (Trigger) {
        Trigger->SetName(std::to_string(id));
    }
    const glm::vec3 position = pos + glm::vec3(0, GATE_LIFT, 0);
    GetTransform().SetPosition(position);
    // The target is lifted too, so the gate looks along `direction` itself; aiming at `pos` +
    // `direction` would tip it downwards.
    GetTransform().LookAt(position + direction);
    if (LineTransform) {
        LineTransform->GetTransform().SetLocalScale(glm::vec3(roadWidth, LINE_HEIGHT, LINE_DEPTH));
    }
    // Recorded after the move, as these are world poses, and cleared first so a second Init does
    // not append to the old ones.
    blocksPositions.clear();
    blocksRotations.clear();
    for (const auto& block : Blocks) {
        const Engine::Transform* t = block ? &block->GetTransform() : nullptr;
        // An empty block still gets an entry, which keeps index i the same in Blocks and both pose
        // lists.
        blocksPositions.push_back(t ? t->Position() : glm::vec3(0));
        blocksRotations.push_back(t ? t->Rotation() : glm::quat(1, 0, 0, 0));
    }
}

int CheckpointController::OnPass() {
    if (Trigger) {
        // With the trigger off, driving through the gate again does not count as another pass.
        Trigger->SetActive(false);
    }
    if (Services::VibroManager* vibro = Core::Managers::Vibro()) {
        vibro->TriggerSelect(2, 0.05f);
    }
    for (const auto& block : Blocks) {
        if (block) {
            SetColor(*block);
        }
    }
    return checkpointId;
}

void CheckpointController::SetColor(Engine::MeshRenderer& renderer) {
    mpb = PassColor;
    renderer.colorOverride = mpb;
}

std::array<glm::vec3, 2> CheckpointController::GetPos() const {
    const glm::vec3 forward = GetTransform().Forward();
    // A gate at z = 50 facing +z gives z = 48. The height still includes GATE_LIFT.
    return {GetTransform().Position() - RESTART_BEFORE_GATE * forward, forward};
}

void CheckpointController::ResetCheckpoint() {
    // The second bound makes a reset before Init do nothing, as no poses are recorded yet.
    for (size_t i = 0; i < Blocks.size() && i < blocksPositions.size(); ++i) {
        Engine::MeshRenderer* block = Blocks[i].Get();
        if (!block) {
            continue;
        }
        if (auto* body = block->GetComponent<Engine::Rigidbody>()) {
            // Without this a block would carry its old motion on from the restored pose.
            body->SetVelocity(glm::vec3(0));
            body->SetAngularVelocity(glm::vec3(0));
            body->SetPosition(blocksPositions[i]);
            body->SetRotation(blocksRotations[i]);
        } else {
            block->GetTransform().SetPositionAndRotation(blocksPositions[i], blocksRotations[i]);
        }
    }
}

}  // namespace GamePlay::TrackObjects
