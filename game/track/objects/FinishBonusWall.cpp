/*
 * Builds a wall of loose cubes from one template and later blows it apart. Create stores the block
 * length and a handle to each cube's body; BlocksExplode works from both, so Create has to come
 * first.
 */
#include "game/track/objects/FinishBonusWall.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Rigidbody.h"
#include "game/track/objects/BlobShadow.h"

namespace GamePlay::TrackObjects {
namespace {

/// A cube's shadow is this much wider than the cube, so its soft rim shows around it.
constexpr float SHADOW_SPREAD = 1.5f;

}  // namespace

void FinishBonusWall::Create(glm::vec3 pos, float _scaleBlockLength, int, glm::vec4) {
    scaleBlockLength = _scaleBlockLength;
    GetTransform().SetLocalPosition(pos);
    if (Engine::SceneObject* border = BorderTransform.Get()) {
        border->GetTransform().SetLocalPosition({0, 0.4f, scaleBlockLength + 0.5f});
    }
    BlockRbs.clear();
    const int count = wallWidth * wallHeight;
    BlockRbs.reserve(count);
    for (int i = 0; i < count; ++i) {
        Engine::SceneObject& cube = GetScene().Instantiate(BlockPrefab, &GetSceneObject());
        const int column = i % wallWidth;
        const int row = i / wallWidth;
        // Cube 15 of a wall 13 wide is column 2, row 1: x = 2 * (2 - 6) = -8 and y = 2 + 1 = 3.
        // The extra half cube stands the bottom row on y = 0. An odd width is centred; an even one
        // sits half a cube towards -x.
        cube.GetTransform().SetLocalPosition({blockSize * static_cast<float>(column - wallWidth / 2),
                                              blockSize * static_cast<float>(row) + blockSize * 0.5f, 0});
        cube.GetTransform().SetLocalScale({blockSize, blockSize, blockSize * 0.5f});
        if (auto* shadow = cube.GetComponent<BlobShadow>()) {
            // Follows the cube's halved depth: a cube of 2 gets a shadow 3 wide and 1.5 long.
            shadow->size = glm::vec2(blockSize * SHADOW_SPREAD, blockSize * 0.5f * SHADOW_SPREAD);
        }
        BlockRbs.emplace_back(cube.GetComponent<Engine::Rigidbody>());
    }
}

void FinishBonusWall::HideLabel() {
    if (Engine::SceneObject* label = RewardLabel.Get()) {
        label->SetActive(false);
    }
}

void FinishBonusWall::BlocksExplode() {
    // The offset runs along world z, so it relies on the wall not being turned.
    const glm::vec3 centre = GetTransform().Position() + glm::vec3(0, 0, scaleBlockLength * 0.5f);
    for (const auto& body : BlockRbs) {
        if (Engine::Rigidbody* rb = body.Get()) {
            rb->AddExplosionForce(EXPLOSION_FORCE, centre, EXPLOSION_RADIUS);
        }
    }
}

}  // namespace GamePlay::TrackObjects
